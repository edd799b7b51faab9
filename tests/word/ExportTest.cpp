/*
 * Exports block streams to Word files and checks the result down to single bytes. Part and
 * StyleRun write the stream notation, Export converts it, and Exported takes the file apart: Field
 * reads a number from the header, Table follows an offset and length pair to a table, and Page
 * follows a table to a page of properties. Other tests read the output back with Imported or the
 * word classes and compare meaning instead of layout. A few use the table, font and style classes
 * without the add-on.
 */
#include "Imported.h"
#include "compound/OLEReader.h"
#include "compound/OLEWriter.h"
#include "platform/support/Diagnostics.h"
#include "tests/support/StreamNotation.h"
#include "tests/support/Translation.h"
#include "word/export/ExportFKPTbl.h"
#include "word/style/FontTblWORD.h"
#include "word/style/StyleSheetWORD.h"

#include <gmock/gmock.h>

using namespace std::literals;
using testing::ElementsAre;

namespace {

// Sheets and parts in the notation of BuildStream.
std::string Part(const char* id, const std::string& text, const std::string& more = "")
{
    // The text stands in quotes of the notation, so callers write escapes with two backslashes, as
    // in "Hi\\n".
    return id + "{kind=WORD text=r\""s + text + "\" " + more + "} ";
}

std::string StyleRun(int32 begin, const std::string& attributes, const std::string& properties)
{
    return "sRun{rbeg=" + std::to_string(begin) + " styl{" + attributes + " prpA{" + properties + "}}} ";
}

// The styles of the sheet name their properties by their places in `pool`.
Translated Export(const std::string& parts, const std::string& styles = "", const std::string& pool = "")
{
    const std::string stream =
        BuildStream('WORD', ".sty{prpA{" + pool + "} styA{" + styles + "}} .sht{" + parts + "}");
    return Convert(AddOn("DocPorter"), 'WORD', stream, 'MSWD');
}

std::vector<int32> Int32s(ByteSpan bytes)
{
    std::vector<int32> values;
    // Leftover bytes at the end that do not fill an int32 are ignored.
    for (ByteCursor in(bytes); in.Remaining() >= sizeof(int32);)
        values.push_back(in.I32());
    return values;
}

ByteBuffer Copy(ByteSpan bytes, size_t offset, size_t size)
{
    const ByteSpan part = ByteCursor(bytes, offset).Bytes(size);
    // Returns an owned copy, so the result may outlive the buffer it came from, as in FirstRecord,
    // where the page is a local.
    return {part.begin(), part.end()};
}

// A written file, taken apart by the offsets of the format.
struct Exported {
    explicit Exported(const std::string& parts, const std::string& styles = "", const std::string& pool = "")
        : file(Export(parts, styles, pool).output)
    {
    }

    int32 Field(size_t offset) const { return ByteCursor(document, offset).I32(); }
    // The pairs start at byte 154 and take eight bytes each: pair 1 has its offset at 162 and its
    // length at 166.
    ByteBuffer Table(size_t pair) const { return Copy(tables, Field(154 + 8 * pair), Field(158 + 8 * pair)); }

    std::u16string Text() const
    {
        std::u16string text;
        // The fields at 24 and 28 hold the byte offsets at which the text begins and ends; a
        // character unit takes two bytes.
        for (ByteCursor in(document, Field(24)); in.Position() < size_t(Field(28));)
            text += char16_t(in.U16());
        return text;
    }

    // The first page of character (12) or paragraph (13) properties, and the bounds of its runs.
    ByteBuffer Page(size_t pair) const
    {
        // A table for n pages holds n + 1 bounds and then n page numbers, 8 * n + 4 bytes in all.
        // Size / 8 therefore gives n, and the entry n + 1 is the first page number. With 1024,
        // 1032, 3 that is 12 / 8 + 1 = 2, so the page starts at 3 * 512 = 1536.
        return Copy(document, 512 * Int32s(Table(pair))[Table(pair).size() / 8 + 1], 512);
    }
    std::vector<int32> Bounds(size_t pair) const
    {
        // The last byte of a page counts its runs, which have one bound more than their number.
        return Int32s(Copy(Page(pair), 0, 4 * (Page(pair)[511] + 1)));
    }

    // The record of a page's first run.
    ByteBuffer FirstRecord(size_t pair) const
    {
        const ByteBuffer page = Page(pair);
        // Right after the bounds comes a byte for the first run that gives the place of its record
        // in units of two bytes. Zero means that the run has no record.
        const size_t start = 2 * page[4 * (page[511] + 1)];
        return start == 0 ? ByteBuffer() : Copy(page, start, 510 - start);
    }

    // The two streams below are read out of this string while the object is built, so it has to
    // stay declared before them.
    std::string file;
    ByteBuffer document = ReadCompoundStream(AsBytes(file), "WordDocument");
    ByteBuffer tables = ReadCompoundStream(AsBytes(file), "1Table");
};

TEST(WordExport, WritesPlainTextAsOnePieceInOneSection)
{
    const Exported out(Part("main", "Hi\\n"));
    // The export adds a closing paragraph mark, although the text already ends in a line end.
    EXPECT_EQ(out.Text(), u"Hi\r\r");
    EXPECT_EQ(
        Copy(out.document, 0, 154),
        Hex("ECA5 C100 4700 0904 0000 0012 BF00 00000000 00 10 0000 0000 00040000 08040000"
            "0E00 626A 626A 8ED9 8ED9 0000 0000 0000 0000 0000 0000 0000 0000 0000 0904"
            "1600 00100000 ECB30100 ECB30100 04000000 00000000 00000000 00000000 00000000 00000000 00000000"
            "00000000 FFFF0F00 00000000 00000000 FFFF0F00 00000000 00000000 FFFF0F00 05000000 01000000"
            "00000000 00000000 5D00"));
    EXPECT_EQ(out.Table(6), Hex("00000000 04000000 0400 FFFFFFFF 0000 FFFFFFFF"));
    EXPECT_EQ(out.Table(33), Hex("02 10000000 00000000 04000000 3000 00040000 0000"));
    // The text lies at 1024 to 1032, so the next whole page is 3. Character, paragraph and the
    // third kind of page follow as 3, 4 and 5.
    EXPECT_THAT(Int32s(out.Table(12)), ElementsAre(1024, 1032, 3));
    EXPECT_THAT(Int32s(out.Table(13)), ElementsAre(1024, 1032, 4));
    EXPECT_THAT(Int32s(out.Table(86)), ElementsAre(0, 4, 5));
    EXPECT_THAT(out.Bounds(86), ElementsAre(1024, 1032));

    // The tables follow each other without gaps, in this order and with these sizes.
    int32 offset = 0;
    // The style sheet holds Normal with the suite's default size.
    for (const auto& [pair, size] : {std::pair(1, 146 + 2 * 1 + 4),
                                     {6, 20},
                                     {11, 0},
                                     {12, 12},
                                     {13, 12},
                                     {86, 12},
                                     {90, 10},
                                     {71, 70},
                                     {24, 2},
                                     {30, 36},
                                     {33, 21},
                                     {15, 182},
                                     {31, 500}}) {
        // Even the empty table of pair 11 must state the current offset. The running sum finds
        // both a gap and a wrong order.
        EXPECT_EQ(std::pair(out.Field(154 + 8 * pair), out.Field(158 + 8 * pair)), std::pair(offset, size))
            << pair;
        offset += size;
    }
}

TEST(WordExport, WritesFiveStreamsInWholeSectors)
{
    const Exported out(Part("main", ""));
    // An empty text still becomes one paragraph, whose two bytes make the bounds 1024 and 1026.
    EXPECT_EQ(out.Text(), u"\r");
    EXPECT_THAT(out.Bounds(13), ElementsAre(1024, 1026));
    EXPECT_EQ(out.file.size() % 512, 0U);

    BMemoryIO input(AsBytes(out.file));
    const TOLEReader reader(&input);
    // The links form a search tree ordered by the length of the names. Entry 1 has entry 3 before
    // it and entry 2 after it; entry 3 leads on to 4, and 4 to 5. A link of -1 means none. Four
    // streams are padded to 4096 bytes, the size from which a compound file keeps a stream in
    // sectors of its own.
    const std::tuple<std::string, int32, int32, int32> entries[] = {
        {"SummaryInformation", 4096, 3, 2}, {"DocumentSummaryInformation", 4096, -1, -1},
        {"WordDocument", 4096, 4, -1},      {"1Table", 4096, -1, 5},
        {"CompObj", 106, -1, -1},
    };
    // Counting starts at 1 because the root takes the entry 0.
    for (int32 index = 1; const auto& expected : entries) {
        const TOLEEntry& entry = *reader.Entry(index++);
        EXPECT_EQ(std::tuple(entry.Name(), entry.DataSize(), entry.PrevDirEntry(), entry.NextDirEntry()),
                  expected);
    }
}

TEST(WordExport, LaysOutThePropertySets)
{
    const Exported out(Part("main", ""));
    const ByteBuffer summary = ReadCompoundStream(AsBytes(out.file), "SummaryInformation");
    // After the offset, size and count of the section come 16 pairs of identifier and offset. The
    // first value thus lies at 8 + 16 * 8 = 136 from the start of the section.
    EXPECT_THAT(Int32s(Copy(summary, 44, 140)),
                ElementsAre(48, 352, 16, 1, 136, 2, 144, 3, 160, 4, 172, 5, 192, 7, 204, 8, 224, 9, 244, 18,
                            256, 10, 284, 12, 296, 13, 308, 14, 320, 15, 328, 16, 336, 19, 344));
    const ByteBuffer document = ReadCompoundStream(AsBytes(out.file), "DocumentSummaryInformation");
    EXPECT_THAT(Int32s(Copy(document, 64, 108)),
                ElementsAre(304, 236, 12, 1, 104, 15, 112, 5, 124, 6, 132, 17, 140, 23, 148, 11, 156, 16, 164,
                            19, 172, 22, 180, 13, 188, 12, 205));
    // The second section starts at 304, as the first number of the list above says. Its three
    // pairs put the first value at 8 + 3 * 8 = 32.
    EXPECT_THAT(Int32s(Copy(document, 304, 32)), ElementsAre(152, 3, 0, 32, 1, 54, 2, 62));
}

TEST(WordExport, ConvertsCharactersAndCountsThemInUnits)
{
    const Exported out(Part("main", "😀é\\x01\\xFF\\nĊ??",
                            "cRns{" + StyleRun(0, "", "") + StyleRun(4, "", "TFac{0=2}") + "}"
                                + "misc{kind=scBR indx=11} misc{kind=scFN indx=12}"));
    // The indexes 11 and 12 count bytes of the UTF-8 text and point at the two question marks, of
    // which only the first turns into a page break. The Ċ is U+010A, whose low byte equals a line
    // feed, and must not end a paragraph.
    EXPECT_EQ(out.Text(), u"😀é\v?\rĊ\f?\r");
    // The emoji takes two UTF-16 units and the other eight characters one each.
    EXPECT_EQ(out.Field(76), 10);
    // The emoji's four bytes end the first run at 1028, and the paragraph mark ends the second at
    // 1036.
    EXPECT_THAT(out.Bounds(12), ElementsAre(1024, 1028, 1036, 1038, 1040, 1044));
    EXPECT_THAT(out.Bounds(13), ElementsAre(1024, 1036, 1044));
}

TEST(WordExport, WritesTheOptionalAndNonBreakingHyphensAsWordsOwn)
{
    // The soft hyphen becomes 1F and the non-breaking one 1E. The literal is split before "c",
    // which would otherwise be read as another hexadecimal digit.
    EXPECT_EQ(Exported(Part("main", "a\\xC2\\xAD-b\\xE2\\x80\\x91c", "")).Text(), u"a\x1F-b\x1E"
                                                                                  u"c\r");
}

TEST(WordExport, WritesHeaderAndFooterAsTheOddPagesStories)
{
    // Both ends count characters from the start of the header text. "top" with two paragraph marks
    // gives 5. A part of kind TBLE counts as no header, while an empty text part still makes a
    // story of two marks.
    const struct {
        std::string parts;
        std::u16string text;
        int32 headerEnd;
        int32 footerEnd;
    } cases[] = {
        {Part("head", "top"), u"body\rtop\r\r\r\r", 5, 5},
        {Part("foot", "end") + "head{kind=TBLE}", u"body\rend\r\r\r\r", 0, 5},
        {Part("head", "") + Part("foot", "end"), u"body\r\r\rend\r\r\r\r", 2, 7},
    };
    for (const auto& [parts, text, h, f] : cases) {
        const Exported out(Part("main", "body") + parts);
        EXPECT_EQ(out.Text(), text);
        EXPECT_EQ(out.Field(84), f + 1);
        EXPECT_THAT(Int32s(out.Table(11)), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, h, h, f, f, f, f + 3));
        // The paragraph runs must reach past the body to the end of the header and footer text.
        EXPECT_EQ(out.Bounds(13).back(), out.Field(28));
        // The table starts with two bounds and two more bytes, so the offset of the section's
        // properties is at 10.
        const int32 sectionProperties = ByteCursor(out.Table(6), 10).I32();
        EXPECT_EQ(Copy(out.document, sectionProperties, 2), Hex("0000"));
    }
}

TEST(WordExport, WritesCharacterProperties)
{
    // The first byte of a record counts the bytes after it, and a zero fills it up to an even
    // size: three fonts of four bytes give 0C and then 00. A size is written in half points, so
    // 10.75 becomes 21, hexadecimal 15, and a huge one is held at 7FFF. A style name that is not
    // defined gives FFFF.
    const struct {
        const char* attributes;
        const char* properties;
        const char* record;
    } cases[] = {
        {"", "", ""},
        {"", "TFac{0=254}", "0F 350801 360801 370801 3E2A01 482A01"},
        {"", "TFac{0=146} TFac{0=2 1=0}", "09 350800 3E2A03 482A02"},
        {"", "TFac{0=8 1=0} TFac{0=192 1=0} TFac{0=36} TFac{0=4 1=0}", "0C 360800 370801 3E2A00 482A00 00"},
        {"", "TSiz{valu=10.75f}", "04 434A1500 00"},
        {"", "TSiz{valu=1e30f}", "04 434AFF7F 00"},
        {"", "TFon{name=\"Arial\"}", "0C 4F4A0200 504A0200 514A0200 00"},
        {"", "TFon{name=\"Baskerville\"}", "0C 4F4A0300 504A0300 514A0300 00"},
        {"", R"(TCol{valu{high=r"\xFA\x0A\x0A\xFF"}})", "03 422A06"},
        {"", "TCol{valu{}}", "03 422A01"},
        {"APLY=\"Code\"", "", "04 304A1000 00"},
        {"APLY=\"Missing\"", "", "04 304AFFFF 00"},
        {"kind=Para APLY=\"Code\"", "PLef{valu=1f}", ""},
    };
    for (const auto& [attributes, properties, record] : cases) {
        const Exported out(Part("main", "a", "cRns{" + StyleRun(0, attributes, properties) + "}"),
                           "styl{name=\"Code\"}");
        EXPECT_EQ(out.FirstRecord(12), Hex(record)) << attributes << properties;
    }
}

TEST(WordExport, WritesParagraphProperties)
{
    // A first byte n stands for 2 * n - 1 bytes, and after a leading 00 it stands for 2 * n. The
    // style number follows, with Body as 16 and Quote as 17. Lengths are in twentieths of a point:
    // a first line at 54 with a left indent of 72 gives -18 points, or -360, written as 98FE.
    // Spacing in lines counts 240 to the line, so 1.15 becomes 276.
    const struct {
        const char* attributes;
        const char* properties;
        const char* record;
    } cases[] = {
        {"", "PAlg{valu=0}", "03 1000 032400"},
        {"BASE=\"Quote\"", "PRig{valu=1f} PInd{valu=54f} PLef{valu=72f}",
         "00 07 1100 0F84A005 118498FE 0E841400"},
        {R"(APLY="Missing" BASE="Quote")", "TFac{0=2}", "03 0000 350801"},
        {"", "PTab{0=36f 1=2 2=1} PTab{0=72f 1=3 2=2}", "07 1000 0DC6 08 00 02 D002 A005 1A 0B"},
        {"", "LSpa{0=1.15f 1=true} SpaA{0=6f 1=false} SpaB{0=0.5f 1=true}",
         "00 08 1000 13A47800 14A47800 1264 1401 0100"},
        {"", "LSpa{0=14f 1=false}", "00 04 1000 1264 1801 0000"},
    };
    for (const auto& [attributes, properties, record] : cases) {
        const Exported out(
            Part("main", "a", "pRns{" + StyleRun(0, "kind=Para "s + attributes, properties) + "}"),
            R"(styl{kind=Para name="Body"} styl{kind=Para name="Quote"})");
        EXPECT_EQ(out.FirstRecord(13), Hex(record)) << attributes << properties;
    }
}

TEST(WordExport, CutsPropertiesThatOverfillAPageBetweenSprms)
{
    std::string tabs;
    for (int i = 0; i < 300; i++)
        tabs += "PTab{0=1f} ";
    const Exported out(Part("main", "a\\nb", "pRns{" + StyleRun(0, "", "PLef{valu=1f} " + tabs) + "}"));
    // The count and style number take 3 bytes, the indent 4 and the head of the tabs 5. At three
    // bytes a tab, 84 is the most that a length byte can cover: 2 + 3 * 84 = 254.
    EXPECT_EQ(out.FirstRecord(13).size(), 3 + 4 + 5 + 3 * 84U);
    // The cut record must still leave a file that can be read with its text intact.
    EXPECT_EQ(Imported(out.file).Body().Text(), "a\nb");
}

TEST(WordExport, FillsPagesInTurn)
{
    BMallocIO file;
    TOLEWriter writer(&file);
    TOLEEntryWriter& document =
        *writer.EntryWriter(writer.NewChildEntry(kStreamEntry, "text", kRootEntryIndex));
    TOLEEntryWriter& tables = *writer.EntryWriter(writer.NewNextEntry(kStreamEntry, "tables", 1));
    // Three pages of filler, so the first page of runs has to be number 3.
    document.WriteBytes(ByteBuffer(1536));
    TFontTblWORD fonts;
    const TStyleSheetWORD styles;
    TTranslatorStyle style;
    style.SetLeftIndent(1);
    style.SetRightIndent(1);
    style.SetSpaceBefore(1, false);
    style.SetSpaceAfter(1, false);

    TPAPXExportTbl runs(document, tables);
    runs.setFirstFC(1024);
    // Until write has run there is no first page to report.
    EXPECT_EQ(runs.firstPN(), -1);
    for (int i = 0; i < 30; i++)
        runs.addRun(10, style, fonts, styles);
    runs.write();
    EXPECT_EQ(std::pair(runs.firstPN(), runs.numFkps()), std::pair(3, 3));
    // The writer has to be finished before the buffer can be read as a compound file.
    ASSERT_EQ(writer.DocumentComplete(), B_OK);
    // Thirty runs of 10 bytes split into 13, 13 and 4: 1024 + 130 = 1154, then 1284, then 1324.
    // The page numbers follow the bounds.
    EXPECT_THAT(Int32s(ReadCompoundStream(file.Buffer(), "tables")),
                ElementsAre(1024, 1154, 1284, 1324, 3, 4, 5));
}

TEST(WordExport, WritesTheNamedStylesAndTheirFonts)
{
    const Exported out(Part("main", "a"), R"(
        styl{kind=Para name="Normal" prIA{indx=0}}
        styl{kind=Para name="Body" BASE="Normal" prIA{indx=1}}
        styl{name="Cödé" BASE="Later"}
        styl{kind=SPRD name="Cell"}
        styl{name="Later" BASE="Missing"}
        styl{name="Plain" BASE="Normal"})",
                       R"(TFon{name="Bäskerville"} TFac{0=2})");
    const ByteBuffer fontTable = out.Table(15);
    const TFontTblWORD fonts(fontTable, {0, uint32(fontTable.size())}, 193);
    EXPECT_EQ(fonts.ConvertFTCtoName(3), "Bäskerville") << "though its style is not written";

    // The fourth byte pair on, the header is compared as raw bytes; its count of 20 is made of 16
    // fixed places and the four styles written behind them.
    const ByteBuffer table = out.Table(1);
    // Normal's font is the default one.
    EXPECT_EQ(Copy(table, 0, 20), Hex("1200 1400 0A00 0100 5B00 0F00 0200 0300 0300 0300"));

    const TStyleSheetWORD sheet(table, {0, uint32(table.size())}, fonts, 193);
    const struct {
        uint16 istd;
        std::string name;
        std::array<int, 4> identifierTypeBaseSize;
    } expected[] = {
        {0, "Normal", {0, 1, 4095, 52}},    {10, "Default Paragraph Font", {65, 2, 4095, 60}},
        {16, "Body", {4094, 1, 0, 31}},     {17, "Cödé", {4094, 2, 18, 24}},
        {18, "Later", {4094, 2, 4095, 26}}, {19, "Plain", {4094, 2, 10, 26}},
    };
    // A base may be defined later in the list, as "Later" at 18 is for "Cödé". An unknown base
    // gives 4095, which stands for none. A character style cannot build on the paragraph style
    // Normal and gets 10 instead.
    for (const auto& [istd, name, fields] : expected) {
        const TStyleWORD* style = sheet.StyleAt(istd);
        ASSERT_NE(style, nullptr) << name;
        EXPECT_EQ(style->StyleName(), name);
        EXPECT_THAT(fields, ElementsAre(style->GetStyleID(), style->GetStyleTypeCode(),
                                        style->GetBaseStyleIndex(), style->GetBchUPE()));
        EXPECT_EQ(style->GetStyleIndexNext(), istd);
        EXPECT_TRUE(style->GetHasUPE());
    }
}

TEST(WordExport, KeepsStylesWithinWhatTheirFieldsCanCount)
{
    std::string tabs;
    std::string indexes;
    std::string importedTabs;
    // At three bytes each, a hundred tabs exceed the 84 that fit under one length byte, so they
    // have to be spread and still come back complete.
    for (int i = 0; i < 100; i++) {
        indexes += "indx=" + std::to_string(i) + " ";
        tabs += "PTab{0=" + std::to_string(i) + "f} ";
        importedTabs += " PTab{0=" + std::to_string(i) + " 1=0 2=0}";
    }
    std::string styles = R"(styl{kind=Para name="Tabs" prIA{)" + indexes + "}}";
    styles += "styl{name=\"" + std::string(40000, 'x') + "\"}";
    // "Tabs" takes 16 and the long name 17, so from here on the name of a style equals its index.
    for (int istd = 18; istd < 4200; istd++)
        styles += "styl{name=\"" + std::to_string(istd) + "\"}";

    const Imported document(Exported(Part("main", "a"), styles, tabs).file);
    EXPECT_EQ(document.NamedStyle("Tabs"), R"(name="Tabs" kind=Para BASE="Normal")" + importedTabs);
    // The name of 40,000 letters is cut to 255.
    EXPECT_NE(document.NamedStyle(std::string(255, 'x')), "none");
    EXPECT_NE(document.NamedStyle("4094"), "none");
    EXPECT_EQ(document.NamedStyle("4095"), "none") << "that index stands for no style";
}

TEST(WordExport, ListsFontsInTheOrderOfTheirFirstUse)
{
    const std::string runs = StyleRun(0, "", "TFon{name=\"Arial\"}")
                             + StyleRun(1, "", "TFon{name=\"Bäskerville\"}")
                             + StyleRun(2, "", "TFon{name=\"" + std::string(64, 'x') + "😀\"}");
    const ByteBuffer table = Exported(Part("main", "abc", "cRns{" + runs + "}")).Table(15);
    ByteCursor in(table);
    // Three fonts are in the table from the start, Arial among them, so the runs add just two.
    EXPECT_EQ(in.U32(), 5U);
    // The first byte is the size of the rest: 39 bytes plus two for each unit of the name and its
    // closing zero. "Bäskerville" gives 39 + 24 = 63, or 3F. The last, A9, is 39 + 130, so 64
    // letters are kept and the emoji is dropped whole.
    for (const char* start :
         {"47 10 0000 00", "35 10 0000 02", "33 20 0000 00", "3F 00 0000 00", "A9 00 0000 00"}) {
        EXPECT_EQ(Copy(table, in.Position(), 5), Hex(start));
        in.Skip(in.U8());
    }
    EXPECT_TRUE(in.AtEnd() && !in.Failed());
}

TEST(WordExport, FormattingSurvivesARoundTrip)
{
    WordFile file = {
        {{u"a", "304A0100 350801 434A1C00 4F4A0000 422A06", "0F84A005 118498FE 032401", 2}, {u"\r"}}};
    file.fonts = {u"Bäskerville"};
    file.styles.push_back({u"Strong", 87, false, 0xFFF, kBoldOn});
    file.styles.push_back({u"Quote", 1, true, 0, "360801", "13A47800"});
    // The file is imported before and after the round trip and the two readings are compared, so
    // the bytes are free to differ.
    const Imported before(file);
    const std::string stream = Convert(AddOn("DocPorter"), 'MSWD', file.Build(), 'WORD').output;
    const Imported after(Convert(AddOn("DocPorter"), 'WORD', stream, 'MSWD').output);
    EXPECT_EQ(after.CharacterStyleAt(0), before.CharacterStyleAt(0));
    EXPECT_EQ(after.ParagraphStyleAt(0), before.ParagraphStyleAt(0));
    EXPECT_EQ(after.NamedStyle("Quote"),
              R"(name="Quote" kind=Para BASE="Normal" SpaB{0=6 1=false} TFac{0=4 1=1})");
}

TEST(WordExport, KeepsTheDocumentsNormalStyle)
{
    WordFile file = {{{u"a", "", ""}, {u"\r"}}};
    file.fonts = {u"Times New Roman", u"Symbol", u"Arial", u"Bäskerville"};
    // The font number 3 is Bäskerville, the last of the four above. A number that is not mapped
    // correctly on the way would change the font of Normal.
    file.styles[0].characterSprms = "434A1800 4F4A0300";
    file.styles[0].paragraphSprms = "032403";
    file.styles.push_back({u"Heading", 1, true, 0, "350801", "032401"});
    const Imported before(file);
    const std::string stream = Convert(AddOn("DocPorter"), 'MSWD', file.Build(), 'WORD').output;
    const Imported after(Convert(AddOn("DocPorter"), 'WORD', stream, 'MSWD').output);
    EXPECT_EQ(after.NamedStyle("Normal"), before.NamedStyle("Normal"));
    EXPECT_EQ(after.NamedStyle("Heading"), before.NamedStyle("Heading"));
}

TEST(WordExport, WritesAParagraphStylesPropertiesInTheirOwnGrpprls)
{
    const ByteBuffer table =
        Exported(Part("main", "a"), R"(styl{kind=Para name="Title" prIA{indx=0 indx=1}})",
                 "TFac{0=2} PAlg{valu=1s}")
            .Table(1);
    // Skips the two bytes of length and the 18 bytes of the header that they announce.
    ByteCursor in(table, 2 + 18);
    // The first 16 places are fixed. An entry starts with its size, which is 0 for an unused one,
    // so the loop ends at the first style of the sheet, "Title".
    for (int istd = 0; istd < 16; istd++)
        in.Skip(in.U16());
    // The name, then the paragraph grpprl after its length and its istd, then the character grpprl.
    const uint16 size = in.U16();
    // The paragraph length 5 counts two bytes of istd and three of property. As it is odd, a zero
    // byte follows, so that the character part starts at an even offset.
    EXPECT_EQ(Copy(table, in.Position() + 10, size - 10),
              Hex("0500 5400 6900 7400 6C00 6500 0000 0500 0000 032401 00 0300 350801"));
}

TEST(WordExport, WritesNothingWithoutAMainText)
{
    for (const char* sheets : {"", ".sht{main{kind=SPRD}}", ".asi=1 .sht{main{kind=WORD}}"}) {
        const Translated result = Convert(AddOn("DocPorter"), 'WORD', BuildStream('WORD', sheets), 'MSWD');
        // The failure must also leave the output empty, so that no half-written file remains.
        EXPECT_EQ(result.status, B_ERROR) << sheets;
        EXPECT_EQ(result.output, "") << sheets;
    }
}

TEST(WordExport, FindsFontsAndStylesByNameWheneverTheyWereAdded)
{
    TFontTblWORD fonts;
    // This lookup has to come before the additions, because the case is about names added after a
    // first search.
    EXPECT_EQ(fonts.GetFontIndex("Arial"), 2);
    EXPECT_EQ(fonts.AddFont("Baskerville"), 3);
    EXPECT_EQ(fonts.AddFont("Arial"), 4);
    EXPECT_EQ(fonts.GetFontIndex("Baskerville"), 3) << "added after the first lookup";
    EXPECT_EQ(fonts.GetFontIndex("Arial"), 2) << "the first of that name";
    EXPECT_EQ(fonts.GetFontIndex("Missing"), -1);

    TStyleSheetWORD sheet;
    EXPECT_EQ(sheet.GetStyleIndex("Normal"), 0);
    for (const char* name : {"Body", "Body"}) {
        // The new style takes the next free index, which is 16 on a fresh sheet and then 17. Of
        // two styles with one name the lookup gives the first.
        TStyleWORD style(uint16(sheet.GetSize()));
        style.SetStyleName(name);
        sheet.AddStyle(std::move(style));
    }
    EXPECT_EQ(sheet.GetStyleIndex("Body"), 16);
    EXPECT_EQ(sheet.GetStyleIndex("Default Paragraph Font"), 10);
    EXPECT_EQ(sheet.GetStyleIndex("Missing"), -1);
}

TEST(WordExport, PrintsTheNumberOfStylesOnlyAsADiagnostic)
{
    // The switch outlives the loop, so the round with diagnostics off comes last and leaves them
    // off.
    for (const bool enabled : {true, false}) {
        SetDiagnosticsEnabled(enabled);
        testing::internal::CaptureStdout();
        Export(Part("main", "a"), "styl{} styl{} styl{}");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), enabled ? "3\n" : "");
    }
}

}  // namespace
