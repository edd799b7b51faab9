/*
 * Checks the translation of cell formatting between Excel's font, format, XF and style records and
 * the document's own style table, along with the palette lookup both rely on. The import tests
 * append an XF to the records of Globals, or write a small set of their own, and inspect the style
 * that the first cell ends up with. The export tests go the other way: WithStyles gives each style
 * a cell in row 0, and the resulting records are compared byte for byte. The indexes expected
 * there count on the default records that an export writes first: five fonts, eight formats and 21
 * XFs.
 */
#include "Workbooks.h"
#include "excel/biff/Records.h"
#include "excel/workbook/Palette.h"

using testing::ElementsAre;

namespace {

// Palette indexes 10 and 12.
constexpr rgb_color kRed = {0xDA, 0x08, 0x08, 0};
constexpr rgb_color kBlue = {0x00, 0x00, 0xD4, 0};

// Five fonts, of which the last has index 5, and the styles Normal and Money with XFs 0 and 1.
std::string Globals(int16 version)
{
    // BIFF8 puts an option byte between a string's length and its text, BIFF5 does not. The space
    // on its own merely separates two words of the notation.
    const std::string option = version == kBiff8 ? " 00 " : " ";
    // Fills the XF up to its fixed size: eight bytes are spelled out, so 12 more make the 20 of
    // BIFF8 and 8 more the 16 of BIFF5.
    const std::string rest = version == kBiff8 ? " 00*12" : " 00*8";
    std::string records;
    // BIFF leaves out font index 4, so the record after these four counts as font 5, which is the
    // number that Money's XF uses.
    for (int32 font = 0; font < 4; font++)
        records += Record(kFontRecord, "00C8 0000 7FFF 0190 00*6 05" + option + "'Plain'");
    // The height 00E6 is 230 twentieths of a point, or 11.5 points, which the import test expects
    // as 11. The flags 000A are italic (2) plus strikeout (8), 02BC is the bold weight 700, 0002
    // is subscript and 22 a double underline.
    return records + Record(kFontRecord, "00E6 000A 000A 02BC 0002 22 00*3 05" + option + "'Fancy'")
           + Record(kXFRecord, "0000 0000 FFF5 0020" + rest) + Record(kXFRecord, "0005 0004 FFF5 0020" + rest)
           + Record(kStyleRecord, "8000 00 FF") + Record(kStyleRecord, "8000 08 FF")
           + Record(kStyleRecord, version == kBiff8 ? "0001 0005 00 'Money'" : "0001 05 'Money'");
}

// A document whose one cell has this XF.
struct Formatted {
    // Globals already holds XFs 0 and 1, so the given XF gets index 2, which the blank record at
    // row 0, column 0 names as its third word.
    Formatted(int16 version, const std::string& xf)
        : doc(Import(version, Globals(version) + Record(kXFRecord, xf),
                     {{"S", Record(kBlankRecord, "0000 0000 0002")}})),
          style(*PartOf(*doc).CellPtr(0)->StylePtr())
    {
    }

    // Unpacks each kind from its highest byte down into four characters. The list keeps the stored
    // order, so comparisons with it check the order as well.
    std::vector<std::string> PropertyKinds() const
    {
        std::vector<std::string> kinds;
        for (int32 index = 0; index < style.CountProperties(); index++) {
            const uint32 kind = style.GetProperty(index)->Kind();
            kinds.push_back({char(kind >> 24), char(kind >> 16), char(kind >> 8), char(kind)});
        }
        return kinds;
    }

    // Must stay declared before style, which refers into this document: members are initialised in
    // the order of declaration.
    std::unique_ptr<TTranslatorDoc> doc;
    const TTranslatorStyle& style;
};

// Exports a style sheet of styles that are each given as their attributes and their properties.
Written WithStyles(const std::vector<std::pair<std::string, std::vector<std::string>>>& styles)
{
    std::string pool;
    std::string list;
    std::string cells;
    int32 pooled = 0;
    int32 index = 0;
    for (const auto& [attributes, properties] : styles) {
        list += "styl{" + attributes + " prIA{";
        for (const std::string& property : properties) {
            pool += property + ' ';
            // Indexes run on across styles and equal properties are not merged, so two styles with
            // eight and two properties use 0 to 7 and 8 to 9.
            list += "indx=" + std::to_string(pooled++) + ' ';
        }
        list += "}} ";
        // BIFF sheets have 256 columns, so style 256 falls on column 0 again. Up to 256 styles,
        // the order of the cells is that of the styles.
        cells += CellAt(0, index % 256, "styI=" + std::to_string(index));
        index++;
    }
    return Written(".sty{prpA{" + pool + "} styA{" + list + "}} " + SheetOf("S", cells));
}

std::vector<int32> CellXFs(const Written& book)
{
    std::vector<int32> indexes;
    // The body of a blank record is row, column and XF index, two bytes each, so the index starts
    // at byte 4.
    for (const std::string& body : book.Bodies(kBlankRecord))
        indexes.push_back(ByteCursor(AsBytes(body), 4).U16());
    return indexes;
}

// The raw literal leaves the backslash escapes for the reader of the notation to decode. The first
// three bytes are those of kRed.
const std::string kRedValue = R"(valu{high=r"\xDA\x08\x08\xFF"})";

}  // namespace

TEST(ExcelPalette, FindsColoursBothWays)
{
    EXPECT_EQ(IndexToColor(2), kRed);
    EXPECT_EQ(IndexToColor(10), kRed);
    EXPECT_EQ(IndexToColor(63), (rgb_color{0x42, 0x42, 0x42, 0}));
    for (const int32 automatic : {64, 0x7FFF, -1})
        EXPECT_EQ(IndexToColor(automatic), (rgb_color{0, 0, 0, 0}));
    // The search takes the nearest colour and needs no exact match: FF0000 yields 2, which stands
    // for DA0808.
    EXPECT_EQ(FindColorIndex({0xFF, 0, 0}), 2);
    EXPECT_EQ(FindColorIndex({0, 0, 0x88}), 10) << "halfway between 000090 and 000080, the first wins";
}

TEST(ExcelStyleImport, DecodesTheXFOfBothVersions)
{
    // Both rows describe the same cell in different layouts. 060A packs two seven-bit palette
    // indexes, 12 * 128 + 10, so red comes first and blue second. In the byte 1A the low three
    // bits hold the horizontal alignment 2, bit 3 the wrapping, and the bits from 4 up the
    // vertical alignment 1, which the document numbers as 2. The FC flags all six groups of
    // attributes as the cell's own.
    const std::pair<int16, std::string> cases[] = {
        {kBiff5, "0005 0009 0000 FC1A 060A 1842 1431 060A"},
        {kBiff8, "0005 0009 0000 001A FC00 1106 060A 0800060A 060A"},
    };
    for (const auto& [version, xf] : cases) {
        const Formatted cell(version, xf);
        // The three BCol entries are the left, top and bottom borders; the right one has line
        // style 0 and yields no property.
        EXPECT_THAT(cell.PropertyKinds(), ElementsAre("TFon", "TFac", "TSiz", "TCol", "SSNm", "ClLk", "HAln",
                                                      "VAln", "ClWp", "FCol", "BCol", "BCol", "BCol"));
        std::string family, styleName;
        std::string_view format;
        int32 face = 0, mask = 0, horizontal = 0, vertical = 0;
        float size = 0;
        bool wrap = false, locked = true;
        cell.style.GetTextFont(family, styleName);
        cell.style.GetTextFace(face, mask);
        cell.style.GetTextSize(size);
        cell.style.GetNumberFormat(format);
        cell.style.GetTextAlignment(horizontal, true);
        cell.style.GetTextAlignment(vertical, false);
        cell.style.GetCellWrap(wrap);
        cell.style.GetCellLock(locked);
        EXPECT_EQ(std::tie(family, size, format), std::tuple("Fancy", 11, "0%"));
        EXPECT_EQ(face, kBoldFace | kItalicFace | kStrikeoutFace | kSubscriptFace | kDoubleUnderlineFace);
        EXPECT_EQ(std::tie(horizontal, vertical, wrap, locked), std::tuple(2, 2, true, false));

        rgb_color high, low;
        pattern fill;
        cell.style.GetFillColor(high, low, fill);
        EXPECT_EQ(std::tie(high, low, fill), std::tie(kRed, kBlue, B_MIXED_COLORS));
        cell.style.GetBorderColor(0, high, low, fill);
        EXPECT_EQ(std::tie(high, fill.data[0], fill.data[1]), std::tuple(kRed, 0xAA, 0xAA))
            << "double, on the left";
        cell.style.GetBorderColor(1, high, low, fill);
        EXPECT_EQ(std::tie(high, fill), std::tie(kRed, B_SOLID_HIGH));
        cell.style.GetBorderColor(3, high, low, fill);
        EXPECT_EQ(high, kBlue);
    }
}

TEST(ExcelStyleImport, AddsFlaggedGroupsAndANumberFormatThatDifferFromTheNamedStyle)
{
    // Other programs show a number format of the cell's own even without its flag.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"0005 0004 0001 0022", {"SSNm", "ClLk"}},
        {"0005 0000 0001 0022", {"ClLk"}},
        {"0005 0004 0011 0C20", {}},
        {"0005 0009 0011 0020", {"SSNm"}},
        {"0000 0004 0010 0C20", {"TFon", "TFac", "TSiz", "TCol", "ClLk"}},
        {"0005 0002 0011 1C20", {"SSNm", "HAln", "VAln"}},
        {"0009 0000 0091 0820", {"ClLk"}},  // neither the font nor the parent exists
    };
    // The high byte of the last word flags groups: 04 number format, 08 font, 10 alignment. The
    // first case centres its text with 0022 but flags nothing, so HAln is missing; the sixth flags
    // alignment and gets HAln and VAln, although its value equals that of Money.
    for (const auto& [xf, kinds] : cases) {
        const Formatted cell(kBiff5, xf + " 00*8");
        EXPECT_EQ(cell.PropertyKinds(), kinds) << xf;
        std::string_view applied;
        cell.style.GetApplyStyleName(applied);
        // The parent fills the upper 12 bits of the third word, hence its first three digits: 0011
        // names XF 1, which is Money, while 0091 names XF 9, which does not exist.
        EXPECT_EQ(applied, xf.substr(10, 3) == "001" ? "Money" : "") << xf;
        // Globals has two built-in style records for XF 0, and the second must not add another
        // entry.
        EXPECT_EQ(cell.doc->StylesTable().CountItems(), 3) << "Normal, Money and the cell's own";
    }
}

TEST(ExcelStyleImport, KeepsAPlainNumberFromTheDateFormatOfItsNamedStyle)
{
    // Day uses the date format 000E. The cell's XF has format 2 without flagging it, and that
    // format has to win, or 2.5 would show as a date.
    const std::string globals = Record(kXFRecord, "0000 000E FFF5 0020 00*8")
                                + Record(kXFRecord, "0000 0002 0001 0020 00*8")
                                + Record(kStyleRecord, "0000 03 'Day'");
    const auto doc = Import(kBiff5, globals, {{"S", Record(kNumberRecord, "0000 0000 0001 2.5")}});
    std::string_view format;
    PartOf(*doc).CellPtr(0)->StylePtr()->GetNumberFormat(format);
    EXPECT_EQ(format, "0.00");
}

TEST(ExcelStyleExport, BeginsWithTheDefaults)
{
    const Written book = WithStyles({});
    const std::string geneva = " 0000 00 00 4D 00 06 'Geneva'";
    EXPECT_THAT(book.Bodies(kFontRecord),
                ElementsAre(Bytes("00C8 0000 7FFF 0190" + geneva), Bytes("00C8 0001 7FFF 02BC" + geneva),
                            Bytes("00C8 0002 7FFF 0190" + geneva), Bytes("00C8 0003 7FFF 02BC" + geneva),
                            Bytes("00C8 0000 7FFF 0190" + geneva)));
    const std::vector<std::string> formats = book.Bodies(kFormatRecord);
    ASSERT_EQ(formats.size(), 8);
    EXPECT_EQ(formats[0], Bytes(R"(0005 17 '"$"#,##0_);\("$"#,##0\)')"));

    const std::vector<std::string> xfs = book.Bodies(kXFRecord);
    ASSERT_EQ(xfs.size(), 21);
    // 20C0 is 65 * 128 + 64, the two automatic colours beyond the palette.
    EXPECT_EQ(xfs[0], Bytes("0000 0000 FFF5 0020 20C0 00*6"));
    // In a style XF a set flag marks a group that the style leaves alone. F4 clears just the font
    // bit 08, and the F8 of XF 19 just the number format bit 04.
    EXPECT_EQ(xfs[4], Bytes("0002 0000 FFF5 F420 20C0 00*6"));
    EXPECT_EQ(xfs[15], Bytes("0000 0000 0001 0020 20C0 00*6"));
    EXPECT_EQ(xfs[19], Bytes("0005 002A FFF5 F820 20C0 00*6"));
}

TEST(ExcelStyleExport, EncodesAStyleAndSharesWhatIsEqual)
{
    const std::vector<std::string> rich = {"TFon{name=\"Café\"}",     "TSiz{valu=11.0f}",
                                           "TFac{0=110 1=1}",         "TCol{" + kRedValue + '}',
                                           "SSNm{valu=\"0.000\"}",    "ClWp{valu=true}",
                                           "FCol{" + kRedValue + '}', "BCol{indx=2 " + kRedValue + '}'};
    const std::string hatched = R"(FCol{valu{patt=r"\xAA\x55\xAA\x55\xAA\x55\xAA\x55"}})";
    const Written book = WithStyles({{"", rich}, {"", {hatched, "SSNm{valu=\"0%\"}"}}, {"", rich}});

    EXPECT_THAT(CellXFs(book), ElementsAre(21, 22, 21));
    // 00DC is 220 twentieths, so 11 points, and 8E is é in Mac Roman. This font is at position 5
    // but has index 6, as index 4 is skipped; the XF below therefore starts with 0006.
    EXPECT_EQ(book.Bodies(kFontRecord).at(5), Bytes("00DC 000A 0002 02BC 0001 01 00 4D 00 04 'Caf' 8E"));
    EXPECT_EQ(book.Bodies(kFontRecord).at(6), Bytes("00C8 0000 0000 0190 0000 00 00 4D 00 06 'Geneva'"))
        << "inherited";
    EXPECT_EQ(book.Bodies(kFormatRecord).back(), Bytes("003A 05 '0.000'"));
    // The fill 050A is 10 * 128 + 10, the same red twice. 0040 is a thin right border and 0500 its
    // colour, 10 * 128.
    EXPECT_EQ(book.Bodies(kXFRecord).at(21), Bytes("0006 003A 0001 7C28 050A 0001 0040 0500"));
    EXPECT_EQ(book.Bodies(kXFRecord).at(22), Bytes("0007 0009 0001 4C20 0488 0002 0000 0000"));
}

TEST(ExcelStyleExport, TranslatesAlignments)
{
    const std::pair<std::string, std::string> cases[] = {
        {"HAln{valu=3s}", "23"}, {"HAln{valu=4s}", "25"}, {"HAln{valu=5s}", "24"}, {"VAln{valu=0s}", "20"},
        {"VAln{valu=1s}", "00"}, {"VAln{valu=2s}", "10"}, {"VAln{valu=4s}", "30"},
    };
    // Byte 6 of the XF holds the horizontal alignment in its low three bits and the vertical one
    // from bit 4, where 2 means bottom. So 23 is right-aligned at the bottom, and a value of 4
    // becomes 5 while 5 becomes 4.
    for (const auto& [property, bits] : cases)
        EXPECT_EQ(WithStyles({{"", {property}}}).Bodies(kXFRecord).at(21).substr(6, 1), Bytes(bits))
            << property;
}

TEST(ExcelStyleExport, GivesNamedStylesTheirOwnRecordsInOrder)
{
    const Written book = WithStyles({{"appI=2", {}},
                                     {"name=\"Zeta\"", {}},
                                     {"name=\"Body\"", {}},
                                     {"name=\"Percent\"", {"SSNm{valu=\"0.00%\"}"}},
                                     {"name=\"SS Default\"", {"SSNm{valu=\"0\"}"}},
                                     {"name=\"RowLevel_1\"", {}}});
    // Named styles take XFs 21 to 24 in table order, except that Percent reuses the default XF 20.
    // The unnamed style comes after them with 25, although its cell is first.
    EXPECT_THAT(CellXFs(book), ElementsAre(25, 21, 22, 20, 23, 24));
    // Style records are sorted by name, built-in ones included. RowLevel_1 has XF 24 but no record
    // here.
    EXPECT_THAT(book.Bodies(kStyleRecord),
                ElementsAre(Bytes("0016 04 'Body'"), Bytes("8010 03 FF"), Bytes("8011 06 FF"),
                            Bytes("8012 04 FF"), Bytes("8013 07 FF"), Bytes("8000 00 FF"),
                            Bytes("8014 05 FF"), Bytes("0017 0A 'SS Default'"), Bytes("0015 04 'Zeta'")));
    const std::vector<std::string> xfs = book.Bodies(kXFRecord);
    EXPECT_EQ(xfs.at(0), xfs.at(23)) << "the default style becomes Normal";
    EXPECT_EQ(xfs.at(20).substr(2, 4), Bytes("000A FFF5"));
    // 0161 is 22 * 16 + 1: parent XF 22 and the locked bit.
    EXPECT_EQ(xfs.at(25).substr(4, 2), Bytes("0161")) << "its parent is Body";
}

TEST(ExcelStyleExport, GivesACellWhatItLeavesToItsNamedStyle)
{
    const std::vector<std::string> rich = {
        "TFon{name=\"Fancy\"}",    "TSiz{valu=14.0f}",        "TFac{0=2 1=1}",
        "TCol{" + kRedValue + '}', "SSNm{valu=\"0%\"}",       "ClWp{valu=true}",
        "HAln{valu=2s}",           "FCol{" + kRedValue + '}', "BCol{indx=2 " + kRedValue + '}'};
    const Written book =
        WithStyles({{"name=\"Loud\"", rich},
                    {"", rich},
                    {"APLY=\"Loud\"", {}},
                    {"APLY=\"Loud\"", {"SSNm{valu=\"0\"}", "BCol{indx=0 " + kRedValue + '}'}}});
    // The third style has no properties and takes all of Loud's, so its XF equals that of the
    // second, which spells them out, and the two share 22.
    EXPECT_THAT(CellXFs(book), ElementsAre(21, 22, 22, 23));
    EXPECT_EQ(book.Bodies(kXFRecord).at(22), Bytes("0006 0009 0001 7C2A 050A 0001 0040 0500"));
    // The cell's own left border replaces all borders of Loud, so the right one is gone, while
    // font, fill and alignment stay.
    EXPECT_EQ(book.Bodies(kXFRecord).at(23), Bytes("0006 0001 0001 7C2A 050A 0001 0008 000A"));
}

TEST(ExcelStyleExport, KeepsAFontThatEqualsADefaultOne)
{
    const Written book = WithStyles(
        {{"name=\"Normal\"", {"TFon{name=\"Fancy\"}", "TSiz{valu=14.0f}", "TCol{" + kRedValue + '}'}},
         {"", {"TFon{name=\"Geneva\"}", "TSiz{valu=10.0f}", R"(TCol{valu{high=r"\x00\x00\x00\xFF"}})"}}});
    // Normal now uses Fancy, yet font 0 has to remain Geneva, because this cell is matched to it.
    EXPECT_EQ(book.Bodies(kXFRecord).at(CellXFs(book).at(1)).substr(0, 2), Bytes("0000"));
    EXPECT_EQ(book.Bodies(kFontRecord).at(0), Bytes("00C8 0000 7FFF 0190 0000 00 00 4D 00 06 'Geneva'"));
}

TEST(ExcelStyleExport, SurvivesCyclesAndLongChainsOfStyles)
{
    constexpr int32 kCount = 20000;
    std::vector<std::pair<std::string, std::vector<std::string>>> styles;
    styles.reserve(kCount);
    // Each style applies the next and the last applies the first, while all are based on style 0,
    // itself included. Following either link without a stop would never end.
    for (int32 index = 0; index < kCount; index++)
        styles.push_back({"name=\"s\" appI=" + std::to_string((index + 1) % kCount) + " basI=0", {}});
    // Equal names are not merged, and the six built-in styles come on top.
    EXPECT_EQ(WithStyles(styles).Bodies(kStyleRecord).size(), kCount + 6);
}
