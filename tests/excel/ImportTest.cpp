/*
 * Feeds small Excel 5 and Excel 97 workbooks, built in memory, to the importer and checks the
 * document, stream, status or alert that comes out. A test writes records in a hex notation,
 * BookStream joins the globals and the sheets into one workbook stream, and FileOf wraps that in a
 * compound file. Convert runs Translate on it from 'XLS5' to 'SPRD', while Import gives the
 * finished document, whose cells Cells lists as text. The tests share only the constants and
 * helpers below, so their order does not matter. Capturing stderr affects the whole process, so a
 * test that starts a capture reads it back before starting another.
 */
#include "Workbooks.h"
#include "excel/biff/Records.h"
#include "excel/import/ImportExcel.h"
#include "kit/doc/TranslatorPart_WP.h"
#include "kit/shell/Formats.h"
#include "platform/app/Invoker.h"
#include "tests/support/CompoundFiles.h"
#include "tests/support/Translation.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A cell record in its row and column, given in the notation, with XF 0.
std::string Cell(uint16 id, const std::string& position, const std::string& rest = "")
{
    return Record(id, position + " 0000 " + rest);
}

// Builds a FORMULA record: the cell's position and XF, eight bytes of cached result, six zero
// bytes, then the tokens after their length. In the notation two hex digits are a byte, four a
// 16-bit and eight a 32-bit number, stored low byte first, and a number with a decimal point is a
// double. A numeric result therefore needs its point, as in "1.0".
std::string Formula(const std::string& position, const std::string& result, const std::string& tokens)
{
    // A space, four hex digits, a space and the terminator take seven bytes. That holds while the
    // tokens stay within FFFF bytes, which is also the most the record's 16-bit length can say.
    char length[8];
    // The length counts the decoded bytes, not the characters of the notation: "1E 0001" is three
    // bytes and gives 0003.
    std::snprintf(length, sizeof(length), " %04zX ", Bytes(tokens).size());
    return Cell(0x0006, position, result + " 0000 00000000" + length + tokens);
}

const std::string kBlank = Cell(kBlankRecord, "0000 0000");
// FFFF in the last two bytes marks a cached result that is not a number, and the first byte then
// gives its kind. Kind 0 is a text, whose characters come in a STRING record after the formula.
const std::string kTextResultField = "00*6 FFFF";

// Drops everything but the status, for files whose import has to fail and so leaves no document to
// look at.
status_t ImportStatus(std::string_view file)
{
    return Convert(Translate, 'XLS5', file, 'SPRD').status;
}

}  // namespace

TEST(ExcelImport, ReadsEveryKindOfCellAndOrdersThem)
{
    // The string table claims FFFFFFFF strings but holds two, so reading has to stop where the
    // data ends. An RK value has two flag bits at the bottom: 0000001E has the integer bit set and
    // 1E >> 2 is 7, 00000006 gives 1, and 3FF00000 is the upper half of the double 1.0. MULRK and
    // MULBLANK give the first column in front and the last at the end, so columns 3 to 4 of row 1
    // become D2 and E2.
    const auto doc = Import(
        kBiff8, Record(kSSTRecord, "00000009 FFFFFFFF 0001 00 'a' 0001 01 0416"),
        {{"S", Cell(kNumberRecord, "9C40 0000", "0.0000001") + Cell(kRKRecord, "0000 0001", "0000001E")
                   + Cell(kLabelRecord, "0000 0000", "0002 00 'hi'")
                   + Record(kMulRKRecord, "0001 0003 0000 3FF00000 0000 00000006 0004")
                   + Record(kMulBlankRecord, "0002 0001 0000 0000 0002")
                   + Cell(kLabelSSTRecord, "0003 0000", "00000001")
                   + Cell(kLabelSSTRecord, "0003 0001", "00000002")
                   + Cell(kBoolErrRecord, "0004 0000", "02 00") + Cell(kBoolErrRecord, "0004 0001", "1D 01")
                   + Cell(kBoolErrRecord, "0004 0002", "1E 01")
                   + Cell(0x0803, "0005 0000", "1.0")}});  // newer, and no NUMBER
    // Cells come out by row and then by column: row 9C40 is 40000, so A40001 is last although its
    // record came first. B4 asks for string 2 of a table that ends at string 1 and stays empty. 1E
    // is none of Excel's error codes and becomes the general #ERROR!.
    EXPECT_THAT(Cells(*doc), ElementsAre("A1 hi", "B1 Dbl# 7.000000", "D2 Dbl# 1.000000", "E2 Dbl# 1.000000",
                                         "B3", "C3", "A4 Ж", "B4", "A5 Bool TRUE", "B5 Err# #NAME!",
                                         "C5 Err# #ERROR!", "A40001 Dbl# 1e-07"));
    // The indexes follow the order checked above: 8 is A5, where TRUE counts as 1, 9 is B5, whose
    // error #NAME! has the number 10, and 11 is A40001.
    EXPECT_EQ(PartOf(*doc).CellPtr(8)->GetValue(), 1);
    EXPECT_EQ(PartOf(*doc).CellPtr(9)->GetValue(), 10);
    EXPECT_EQ(PartOf(*doc).CellPtr(11)->GetValue(), 1e-7);
}

// Excel counts days from 1900 or, with the 1904 record set, from 1904, and the document counts
// them from 1970. Serial 36526 is 1 January 2000, and 36526 - 25569 = 10957. The 1904 system
// starts 1462 days later, so 35064.5 + 1462 - 25569 = 10957.5. Only the number format tells a date
// from a plain number.
TEST(ExcelImport, CountsDatesFrom1970)
{
    // A serial below 1 is a time without a day and keeps its value, as 0.25 does. Elapsed times
    // such as [h]:mm:ss are durations and are not shifted either. Where sections carry conditions,
    // the one that applies to the number decides: 36526 fails [<1] and falls through to the next
    // section. A semicolon inside quotes separates nothing, and letters in quotes, colours or
    // words such as "Standard" do not make a date.
    const struct {
        std::string format;
        std::string number;
        bool uses1904;
        double value;
    } cases[] = {
        {"m/d/yy", "36526.0", false, 10957},
        {"m/d/yy", "35064.5", true, 10957.5},
        {"m/d/yy", "0.25", false, 0.25},
        {"h:mm AM/PM", "36526.0", false, 10957},
        {R"([$-409]d\-mmm\-yy;@)", "36526.0", false, 10957},
        {"MM/DD/YY", "36526.0", false, 10957},
        {R"([$-F400]h:mm:ss\ AM/PM)", "36526.75", false, 10957.75},
        {R"([$-F400]h:mm:ss\ AM/PM)", "35064.75", true, 10957.75},
        {R"([$-F400]h:mm:ss\ AM/PM)", "0.75", false, 0.75},
        {"mm:ss.0", "36526.0", false, 10957},
        // The section that shows positive numbers decides, whatever the others show.
        {R"(dd/mm/yyyy;dd/mm/yyyy;_-* ""??_-;_-@_-)", "36526.0", false, 10957},
        {R"([$-F400]h:mm:ss\ AM/PM;[$-F400]h:mm:ss\ AM/PM;_-* ""??_-;_-@_-)", "36526.75", false, 10957.75},
        {R"(yyyy-mm-dd hh:mm;[Red]0.00)", "35064.75", true, 10957.75},
        {R"(mm:ss;0;0)", "36526.0", false, 10957},
        {R"("a;0"d/m/yy)", "36526.0", false, 10957},
        {R"([>=1]d/m/yy;0.00)", "36526.0", false, 10957},
        {R"([<1]"less";[Blue]m/d/yy)", "36526.0", false, 10957},
        {R"([<=0.5]0.00;[<1]0;m/d/yy)", "36526.0", false, 10957},
        {R"([<1]h:mm;[h]:mm)", "36526.0", false, 36526},
        {R"(0.00;m/d/yy;@)", "36526.0", false, 36526},
        {R"(;m/d/yy)", "36526.0", false, 36526},
        {"[h]:mm:ss", "36526.0", false, 36526},
        {"[mm]:ss", "36526.0", false, 36526},
        {"AM/PM", "36526.0", false, 36526},
        {"[Red]0 \"days\"", "36526.0", false, 36526},
        {"0.00 DM", "36526.0", false, 36526},
        {"Standard", "36526.0", false, 36526},
    };
    for (const auto& [format, number, uses1904, value] : cases) {
        // The byte that counts the characters goes inside the quotes with the format, because
        // BIFF5 has it directly before the text. FORMAT gives the text the number 00A4, the XF
        // points to that number, and both cells use that XF. The second cell has a formula without
        // tokens, so that a cached result is shown to be shifted just as a NUMBER record is.
        const auto doc =
            Import(kBiff5,
                   Record(k1904Record, uses1904 ? "0001" : "0000")
                       + Record(kFormatRecord, "00A4 '" + (char(format.size()) + format) + "'")
                       + Record(kXFRecord, "0000 00A4 0001 00*10"),
                   {{"S", Cell(kNumberRecord, "0000 0000", number) + Formula("0000 0001", number, "")}});
        EXPECT_EQ(PartOf(*doc).CellPtr(0)->GetValue(), value) << format;
        EXPECT_EQ(PartOf(*doc).CellPtr(1)->GetValue(), value) << format;

        // The XF does not flag its number format, yet a date must not be left without.
        std::string_view kept;
        // 36526 is the serial left unshifted, so it marks the rows that are not dates. The two
        // time-only rows, 0.25 and 0.75, count as dates here and must keep a format too.
        EXPECT_EQ(PartOf(*doc).CellPtr(0)->StylePtr()->GetNumberFormat(kept), value != 36526) << format;
    }
}

TEST(ExcelImport, GivesFormulasTheirCachedResults)
{
    // The first byte of a result that is no number chooses the kind: 1 is a boolean, 2 an error
    // code, 0 a text in the next STRING record and 3 an empty text without one. D1's string is
    // split, with 'a' in one byte in STRING and 0416 in two bytes in CONTINUE, whose leading 01
    // announces the wider characters. F1 promises a text, but no STRING record follows, so its
    // text is empty.
    const auto doc = Import(
        kBiff8, "",
        {{"S", Formula("0000 0000", "2.5", "1E 0001") + Formula("0000 0001", "01 00 01 00*3 FFFF", "1E 0002")
                   + Formula("0000 0002", "02 00 07 00*3 FFFF", "1E 0003")
                   + Formula("0000 0003", kTextResultField, "1E 0004") + Record(kStringRecord, "0002 00 'a'")
                   + Record(kContinueRecord, "01 0416") + Formula("0000 0004", "03 00*5 FFFF", "1E 0005")
                   + Formula("0000 0005", kTextResultField, "")}});
    EXPECT_THAT(Cells(*doc), ElementsAre("A1 Fmla =1 2.500000", "B1 Fmla =2 TRUE", "C1 Fmla =3 #DIV/0!",
                                         "D1 Fmla =4 aЖ", "E1 Fmla =5 ", "F1 Fmla = "));

    // An empty text is still a text: E1 and F1 must have a string as their result, not lack one.
    const uint32 kinds[] = {kCellDouble, kCellBool, kCellError, kCellString, kCellString, kCellString};
    for (int32 index = 0; index < std::ssize(kinds); index++) {
        // The formula cell keeps its result as a cell of its own, and both must show the same
        // text.
        const TTranslatorCell_SS& cell = *PartOf(*doc).CellPtr(index);
        ASSERT_TRUE(cell.Result());
        EXPECT_EQ(cell.Result()->Kind(), kinds[index]);
        EXPECT_EQ(cell.Result()->ValueText(), cell.ValueText());
    }
}

TEST(ExcelImport, MovesSharedFormulasToTheirCells)
{
    // Places two formulas side by side in D and E that both point to D as the anchor. The shared
    // tokens follow the first formula, and the STRING record comes after them, so it must still
    // reach D's formula across the record in between. BIFF8 needs a flags byte before the
    // characters and BIFF5 does not.
    const auto cells = [](int16 version, const std::string& row, const std::string& tokens) {
        const std::string pointer = "01 " + row + " 0003";
        return Cells(
            *Import(version, "",
                    {{"S", Formula(row + " 0003", kTextResultField, pointer)
                               + Record(kSharedFormulaRecord, row + ' ' + row + " 03 C9 0000 " + tokens)
                               + Record(kStringRecord, version == kBiff8 ? "0001 00 'x'" : "0001 'x'")
                               + Formula(row + " 0004", "1.0", pointer)}}));
    };
    // In BIFF5 the top two bits of the row word make the row and the column relative, and the
    // other 14 are a signed offset. FFFF 00 is thus one row up in the same column, which is D10
    // seen from D11. In the area 4001 fixes row 2 and leaves its column FF relative, one to the
    // left, while 8002 moves the row by 2 to 13 and fixes column F.
    EXPECT_THAT(cells(kBiff5, "000A", "000C 4C FFFF 00 2D 4001 8002 FF 05 03"),
                ElementsAre("D11 Fmla =D10+C$2..$F13 x", "E11 Fmla =E10+D$2..$F13 1.000000"));
    // In BIFF8 the flags sit in the column word and the row has all 16 bits, so FFFF is -1 even
    // from row 40000 and C0FF is one column to the left. Token 29 only announces the 11 bytes of
    // the range expression after it and must leave nothing in the text.
    EXPECT_THAT(cells(kBiff8, "9C40", "000E 29 000B 2C FFFF C0FF 2C 0001 0001 11"),
                ElementsAre("D40001 Fmla =C40000:$B$2 x", "E40001 Fmla =D40000:$B$2 1.000000"));
}

TEST(ExcelImport, CallsTheFunctionsOfExcel97InCellsSharedFormulasAndNames)
{
    // Functions 0167, 0168 and 016D are HYPERLINK, PHONETIC and VARPA, placed in a name, in a cell
    // and in a shared formula, since tokens are read for each of these. The shared reference is
    // one row up and one column to the left, so B2 gets A1 and B3 gets A2. The file stays in a
    // variable because it is converted a second time below.
    const std::string file = FileOf(BookStream(
        kBiff8, Record(kNameRecord, "0000 00 04 0008 00*8 00 'Link' 17 01 00 'x' 42 01 0167"),
        {{"S", Cell(kNumberRecord, "0000 0000", "7.0") + Formula("0000 0001", "0.0", "44 0000 C000 41 0168")
                   + Formula("0001 0001", "0.0", "01 0001 0001")
                   + Record(kSharedFormulaRecord, "0001 0002 01 01 0000 000C 2C FFFF C0FF 1E 0001 42 02 016D")
                   + Formula("0002 0001", "0.0", "01 0001 0001")}}));
    const auto doc = Import(file);
    EXPECT_THAT(Cells(*doc), ElementsAre("A1 Dbl# 7.000000", "B1 Fmla =PHONETIC(A1) 0.000000",
                                         "B2 Fmla =VARPA(A1,1) 0.000000", "B3 Fmla =VARPA(A2,1) 0.000000"));
    EXPECT_EQ(doc->NamedReferencePtr(0)->Description(), "=HYPERLINK(\"x\")");

    // Written as add-in calls, which read back as they were.
    const auto again =
        Import(Convert(Translate, 'SPRD', Convert(Translate, 'XLS5', file, 'SPRD').output, 'XLS5').output);
    EXPECT_EQ(Cells(*again), Cells(*doc));
    ASSERT_EQ(again->NamedReferences(), 4) << "the name, and one for each function";
    EXPECT_EQ(again->NamedReferencePtr(1)->Name(), "Link");
    EXPECT_EQ(again->NamedReferencePtr(1)->Description(), "=HYPERLINK(\"x\")");
}

// Both shared formulas claim rows 0 to 9 and columns 0 to 9, so their ranges cannot tell which one
// a cell uses. Only the anchor named in the cell's pointer can, and only if a shared formula came
// right after that anchor's own record in the same sheet.
TEST(ExcelImport, TakesOnlyTheSharedFormulaThatFollowedTheAnchor)
{
    const auto pointer = [](const std::string& position, const std::string& anchor) {
        return Formula(position, "9.0", "01 " + anchor);
    };
    const auto shared = [](const std::string& value) {
        return Record(kSharedFormulaRecord, "0000 0009 00 09 0000 0003 1E " + value);
    };
    // C1 comes before its anchor B1, so its formula can only be settled once later records are
    // read. A3 points to itself without a shared formula after it, B3 has the token of a table,
    // and C3's pointer breaks off after two bytes.
    const auto doc = Import(
        kBiff8, "",
        {{"One", pointer("0000 0002", "0000 0001")  // before its anchor
                     + pointer("0000 0000", "0000 0000") + shared("0001") + pointer("0000 0001", "0000 0001")
                     + shared("0002") + pointer("0001 0000", "0000 0000")
                     + pointer("0002 0000", "0002 0000")            // an array formula
                     + Formula("0002 0001", "8.0", "02 0002 0001")  // a table
                     + Formula("0002 0002", "7.0", "01 00")},
         {"Two", pointer("0000 0000", "0000 0000")}});
    // Where no formula can be found the cached number stays, so A3, B3 and C3 are plain numbers
    // instead of being lost. A2 follows A1 and gets =1, although the later =2 covers its position
    // too.
    EXPECT_THAT(Cells(*doc, 0), ElementsAre("A1 Fmla =1 9.000000", "B1 Fmla =2 9.000000",
                                            "C1 Fmla =2 9.000000", "A2 Fmla =1 9.000000", "A3 Dbl# 9.000000",
                                            "B3 Dbl# 8.000000", "C3 Dbl# 7.000000"));
    // The anchor A1 of the first sheet must not serve the second, though the position is the same.
    EXPECT_THAT(Cells(*doc, 1), ElementsAre("A1 Dbl# 9.000000"));
}

TEST(ExcelImport, ResolvesReferencesToSheetsBooksAndAddIns)
{
    // Formulas name a book and its sheets by the position of a triple in EXTERNSHEET. Triple 0 is
    // S to A B in this workbook, 1 is sheet Ex of the other book, and 2, 3 and 4 are the names of
    // that book, of the add-in and of this workbook. The count FFFF is far more than the five that
    // are there. In the path 01 starts the encoding, 02 is the root of the drive and 03 parts the
    // folders, so it reads /d/o.xls.
    const std::string globals =
        Record(kSupBookRecord, "0002 0401")
        + Record(kSupBookRecord, "0001 0009 00 01 02 'd' 03 'o.xls' 0002 00 'Ex'")
        + Record(kExternNameRecord, "0000 00000000 04 00 'Cost' 0000") + Record(kSupBookRecord, "0001 3A01")
        + Record(kExternNameRecord, "0000 00000000 05 00 'EDATE' 0000")
        + Record(kExternSheetRecord,
                 "FFFF 0000 0000 0001 0001 0000 0000 0001 FFFE FFFE 0002 FFFE FFFE 0000 FFFE FFFE")
        + Record(kNameRecord, "0000 00 04 0007 00*8 00 'Rate' 3A 0000 0001 0001")
        + Record(kNameRecord, "0000 00 04 0000 00*8 00 'None'")
        + Record(kNameRecord, "0020 00 01 0000 00*8 00 06")
        + Record(kNameRecord, "0020 00 01 0000 00*8 00 0E");
    const auto doc =
        Import(kBiff8, globals,
               {{"S", Formula("0000 0000", "0.0", "3A 0001 0000 C000")
                          + Formula("0000 0001", "0.0", "39 0002 0001 0000")
                          + Formula("0000 0002", "0.0", "39 0003 0001 0000 39 0004 0001 0000 42 02 00FF")
                          + Formula("0000 0003", "0.0", "3A 0009 0000 C000")},
                {"A B", kBlank}});
    // In C1 function 00FF calls whatever its first argument names, so the two arguments EDATE and
    // Rate become EDATE(Rate). D1 uses triple 9, which does not exist, and keeps its reference
    // without a sheet.
    EXPECT_THAT(Cells(*doc),
                ElementsAre("A1 Fmla =[/d/o.xls]Ex!A1 0.000000", "B1 Fmla =[/d/o.xls]Cost 0.000000",
                            "C1 Fmla =EDATE(Rate) 0.000000", "D1 Fmla =A1 0.000000"));
    ASSERT_EQ(doc->NamedReferences(), 4);
    EXPECT_EQ(doc->NamedReferencePtr(0)->Name(), "Rate");
    // The reference in a name has no relative flags, so 0001 0001 is absolute $B$2.
    EXPECT_EQ(doc->NamedReferencePtr(0)->Description(), "=S:'A B'!$B$2");
    // A name without tokens is kept with an empty formula. Leaving it out would shift the names
    // after it, which formulas call by number.
    EXPECT_EQ(doc->NamedReferencePtr(1)->Description(), "=");
    EXPECT_EQ(doc->NamedReferencePtr(2)->Name(), "Print_Area");
    EXPECT_EQ(doc->NamedReferencePtr(3)->Name(), "\x0E") << "no built-in name has this number";
}

// BIFF5 lets a sheet carry its own EXTERNSHEET table. Both sheets have the same tokens, entry 1
// and name 1, so the difference in the results can only come from the table that is used.
TEST(ExcelImport, PrefersASheetsOwnExternalTablesInBiff5)
{
    const auto tables = [](const std::string& sheet, const std::string& name) {
        return Record(kExternCountRecord, "0001") + Record(kExternSheetRecord, "02 01 " + sheet)
               + Record(kExternNameRecord, "0000 00000000 01 " + name + " 0000");
    };
    const std::string formula = Formula("0000 0000", "0.0", "39 0001 00*8 0001 00*12");
    // The palette claims FFFF colours but holds one. The import has to go on to the tables behind
    // it.
    const auto doc = Import(kBiff5, Record(kPaletteRecord, "FFFF 00FFFFFF") + tables("'W'", "'w'"),
                            {{"One", tables("'S'", "'s'") + formula}, {"Two", formula}});
    EXPECT_THAT(Cells(*doc, 0), ElementsAre("A1 Fmla =[S]s 0.000000"));
    EXPECT_THAT(Cells(*doc, 1), ElementsAre("A1 Fmla =[W]w 0.000000"));
}

TEST(ExcelImport, NamesOtherBooksByTheirPathsOrAsErrors)
{
    // Each book's names follow its EXTERNSHEET record, and are counted from there.
    const std::string biff5 =
        Record(kExternCountRecord, "0005") + Record(kExternSheetRecord, "07 01 02 'a.xls'")
        + Record(kExternNameRecord, "0000 00000000 01 'x' 0000")
        + Record(kExternSheetRecord, "08 01 01 'C' 'b.xls'")
        + Record(kExternNameRecord, "0000 00000000 01 'y' 0000")
        + Record(kExternNameRecord, "0000 00000000 05 'HLING' 0000")
        + Record(kExternSheetRecord, "04 03 'S 2'") + Record(kExternSheetRecord, "01 3A")
        + Record(kExternNameRecord, "0000 00000000 05 'EDATE' 0000") + Record(kExternSheetRecord, "02 01 3A")
        + Record(kExternNameRecord, "0000 00000000 07 'EOMONTH' 0000")
        + Record(kNameRecord,
                 "0000 00 05 0033 00*8 'HLING' 39 0002 00*8 0002 00*12 39 0009 00*8 0001 00*12 03")
        + Record(kNameRecord, "0000 00 04 0012 00*8 'Rate' 3A 0003 00*8 0000 0000 C000 00");
    // Names are numbered from 1 within their own book. Name 2 exists in b.xls but not in a.xls,
    // and number 0 or entry 7 leads nowhere. Each of these becomes #REF! in its place, so that the
    // rest of the formula stays readable.
    const auto five =
        Import(kBiff5, biff5,
               {{"S", Formula("0000 0000", "0.0",
                              "39 0001 00*8 0001 00*12 39 0004 00*8 0001 00*12 42 01 00FF 03 "
                              "39 0005 00*8 0001 00*12 42 01 00FF 03 39 0007 00*8 0001 00*12 03")
                          // A book's second name where it has one, and names numbered 0.
                          + Formula("0000 0001", "0.0",
                                    "39 0001 00*8 0002 00*12 39 0002 00*8 0002 00*12 03 "
                                    "39 0002 00*8 0000 00*12 03 39 0001 00*8 0000 00*12 03")}});
    EXPECT_THAT(Cells(*five), ElementsAre("A1 Fmla =[/a.xls]x+EDATE()+EOMONTH()+#REF! 0.000000",
                                          "B1 Fmla =#REF!+[C:/b.xls]HLING+#REF!+#REF! 0.000000"));
    ASSERT_EQ(five->NamedReferences(), 2);
    EXPECT_EQ(five->NamedReferencePtr(0)->Description(), "=[C:/b.xls]HLING+#REF!");
    // The reference follows the name in the table even though this workbook has no sheet S 2.
    EXPECT_EQ(five->NamedReferencePtr(1)->Description(), "='S 2'!A1");

    const std::string biff8 =
        Record(kSupBookRecord, "0001 0401") + Record(kSupBookRecord, "0000 0006 00 01 'b.xls'")
        + Record(kExternNameRecord, "0000 00000000 05 00 'HLING' 0000")
        + Record(kExternSheetRecord, "0001 0001 FFFE FFFE")
        + Record(kNameRecord, "0000 00 05 000F 00*8 00 'HLING' 39 0000 0001 0000 39 0005 0001 0000 03");
    // This other book lists no sheets and has one name, so names 2 and 0 both miss it, one past
    // the end and one before the start.
    const auto eight =
        Import(kBiff8, biff8, {{"S", Formula("0000 0000", "0.0", "39 0000 0002 0000 39 0000 0000 0000 03")}});
    EXPECT_EQ(eight->NamedReferencePtr(0)->Description(), "=[b.xls]HLING+#REF!");
    EXPECT_THAT(Cells(*eight), ElementsAre("A1 Fmla =#REF!+#REF! 0.000000"));
}

TEST(ExcelImport, NamesTheSheetsOfOtherBooksAsBiff8Does)
{
    // BIFF5 keeps the sheet's name after the book's, which stands between brackets; BIFF8 keeps them apart.
    const std::string biff5 = Record(kExternCountRecord, "0004")
                              + Record(kExternSheetRecord, "10 01 '[ext.xls]Sheet1'")
                              + Record(kExternSheetRecord, "16 01 01 'D' 'sub' 03 '[ext.xls]Sheet1'")
                              + Record(kExternSheetRecord, "09 'app' 03 'topic'")
                              + Record(kExternNameRecord, "0000 00000000 04 'item' 0000")
                              + Record(kExternSheetRecord, "0C 01 06 '[m.xls]S 1'");
    const auto five =
        Import(kBiff5, biff5,
               {{"S", Formula("0000 0000", "0.0", "3A 0001 00*8 0000 0000 C000 00")
                          + Formula("0000 0001", "0.0", "3B 0002 00*8 0000 0000 0000 0002 00 01")
                          + Formula("0000 0002", "0.0",
                                    "39 0003 00*8 0001 00*12 3A 0004 00*8 0000 0000 C000 00 03")}});
    EXPECT_THAT(Cells(*five), ElementsAre("A1 Fmla =[ext.xls]Sheet1!A1 0.000000",
                                          "B1 Fmla =[D:/sub/ext.xls]Sheet1!$A$1..$B$3 0.000000",
                                          "C1 Fmla =[app|topic]item+[m.xls]S 1!A1 0.000000"));

    // Describes the same books in BIFF8's way, with the path without brackets and the sheet names
    // listed after it. The texts must match those from BIFF5.
    const std::string biff8 =
        Record(kSupBookRecord, "0001 0401")
        + Record(kSupBookRecord, "0001 000E 00 01 01 'D' 'sub' 03 'ext.xls' 0006 00 'Sheet1'")
        + Record(kSupBookRecord, "0000 0009 00 'app' 03 'topic'")
        + Record(kExternNameRecord, "0000 00000000 04 00 'item' 0000")
        + Record(kSupBookRecord, "0001 0007 00 01 06 'm.xls' 0003 00 'S 1'")
        + Record(kExternSheetRecord, "0003 0001 0000 0000 0002 FFFE FFFE 0003 0000 0000");
    const auto eight =
        Import(kBiff8, biff8,
               {{"S", Formula("0000 0000", "0.0", "3B 0000 0000 0002 0000 0001")
                          + Formula("0000 0001", "0.0", "39 0001 0001 0000 3A 0002 0000 C000 03")}});
    EXPECT_THAT(Cells(*eight), ElementsAre("A1 Fmla =[D:/sub/ext.xls]Sheet1!$A$1..$B$3 0.000000",
                                           "B1 Fmla =[app|topic]item+[m.xls]S 1!A1 0.000000"));
}

TEST(ExcelImport, ConvertsEveryBiff5TextWithTheCodePage)
{
    // The same byte must give another letter in each code page: C6 is Ж in 1251 (04E3), Ć in 1250
    // (04E2) and ╞ in 437 (01B5). 04B0 is UTF-16, which cannot apply to single bytes, and 0007 is
    // no code page, so both fall back to 1252, where C6 is Æ.
    const std::pair<std::string, std::string> cases[] = {
        {"04E3", "Ж"}, {"04E2", "Ć"}, {"01B5", "╞"}, {"8000", "ƒ"}, {"04B0", "Æ"}, {"0007", "Æ"},
    };
    for (const auto& [codePage, letter] : cases) {
        // 8000 means Mac Roman, where ƒ is byte C4.
        const std::string byte = codePage == "8000" ? "C4" : "C6";
        const std::string text = " 01 " + byte;
        const std::string file = FileOf(BookStream(
            kBiff5,
            Record(kCodePageRecord, codePage) + Record(kFontRecord, "00*14" + text)
                + Record(kFormatRecord, "0000" + text) + Record(kXFRecord, "0000 0000 FFF5 00*10")
                + Record(kStyleRecord, "0000" + text) + Record(kNameRecord, "0000 00 01 0000 00*8 " + byte),
            {{Bytes(byte), Record(kHeaderRecord, text) + Cell(kLabelRecord, "0000 0000", "0001 " + byte)
                               + Cell(kRStringRecord, "0000 0001", "0001 " + byte + " 01 00 00")
                               + Formula("0000 0002", "0.0", "17" + text)}}));
        const std::string stream = Convert(Translate, 'XLS5', file, 'SPRD').output;
        // Counts the letter in the raw output, so a single text that is converted with another
        // code page, or not at all, makes the count fall short.
        int32 found = 0;
        for (size_t at = stream.find(letter); at != std::string::npos; at = stream.find(letter, at + 1))
            found++;
        EXPECT_EQ(found, 9) << "font, format, style, name, sheet, header and three cells in " << codePage;
    }
}

TEST(ExcelImport, ReadsRowsColumnsAndDisplayFlags)
{
    // Row heights are in twentieths of a point: 0168 is 360 / 20 = 18, and the set top bit in 80FF
    // means the default height. Flag 0080 says that the row has a style of its own. Column widths
    // are in 1/256 of a character, so 0A00 is 10 characters.
    const auto doc = Import(
        kBiff8, Record(kFontRecord, "00C8 00*12 0A 00 'Swis721 BT'"),
        {{"S", kBlank + Record(kRowRecord, "0001 00*4 80FF 00*4 0080 0000")
                   + Record(kRowRecord, "0002 00*4 0168 00*4 0000 0000")
                   + Record(kRowRecord, "0003 00*4 80FF 00*4 0000 0000")
                   + Record(kRowRecord, "0004 00*4 000F 00*4 0000 0000")
                   + Record(kRowRecord, "0005 00*4 0100 00*4 0000 0000")
                   + Record(kColInfoRecord, "0002 0004 0A00 0000 0000")
                   + Record(kColInfoRecord, "0004 FFFF 0100 0000 0000") + Record(kDefColWidthRecord, "0008")
                   + Record(kDefaultRowHeightRecord, "0000 00FF") + Record(kWindow2Record, "0005 00*8")}});
    const TTranslatorPart_SS& part = PartOf(*doc);
    const TRowColumnInfoTable& rows = part.RowInfo();
    // Row 3 has the default height and no style, so it needs no entry. Rows 1, 2, 4 and 5 remain.
    EXPECT_EQ(rows.CountItems(), 4);
    EXPECT_THAT((std::array{rows.GetWidth(1), rows.GetWidth(2), rows.GetWidth(4), rows.GetWidth(5),
                            rows.DefaultWidth()}),
                ElementsAre(12.75, 18, 0.75, 12.8F, 12.75));
    EXPECT_TRUE(rows.GetStyle(1) && !rows.GetStyle(2));

    // The digit 0 of that font is 5.56 wide.
    const TRowColumnInfoTable& columns = part.ColumnInfo();
    // The second COLINFO runs to column FFFF, yet the table stays bounded.
    EXPECT_EQ(columns.CountItems(), 255);
    // Widths are characters times the digit's width, rounded: the default 8 × 5.56 = 44.48 gives
    // 44, 10 × 5.56 gives 56 and 1 × 5.56 gives 6. Column 4 lies in both ranges and keeps the
    // width of the first.
    EXPECT_THAT(
        (std::array{columns.GetWidth(1), columns.GetWidth(2), columns.GetWidth(4), columns.GetWidth(5)}),
        ElementsAre(44, 56, 56, 6));
    // Of WINDOW2's option bits 0005 sets the one for formulas and the one for headings. The bits
    // for the grid and for zeros are clear.
    EXPECT_THAT((std::array{part.ShowFormulas(), part.ShowGrid(), part.ShowRowHeader(), part.ShowZeros()}),
                ElementsAre(true, false, true, false));
}

TEST(ExcelImport, KeepsOnlyThePageNumberOfHeaderCodes)
{
    // Each &P becomes one special character, which Text shows as ?. All other codes vanish with
    // their arguments, such as a quoted font or a size. Neither a doubled ampersand, nor one at
    // the end, nor a font name without its closing quote may put anything into the text or read
    // past it.
    const struct {
        std::string codes;
        std::string text;
        int32 pageNumbers;
    } cases[] = {
        {"Page &P of &N", "Page ? of ", 1},
        {"&L&\"Arial\"&12Total", "Total", 0},
        {"a&&b&\xE9-&", "ab-", 0},
        {"&P&P&\"open", "??", 2},
    };
    for (const auto& [codes, text, pageNumbers] : cases) {
        const std::string footer = Record(kFooterRecord, '\'' + (char(codes.size()) + codes) + '\'');
        const auto doc = Import(kBiff5, "", {{"S", kBlank + Record(kHeaderRecord) + footer}});
        // A HEADER record without a body stands for no header, so no part is made for it.
        EXPECT_FALSE(doc->SheetPtr(0)->HeaderPartPtr());
        // Casting to a reference throws if the footer is another kind of part, so the test fails
        // here instead of following a null pointer.
        const auto& part = dynamic_cast<TTranslatorPart_WP&>(*doc->SheetPtr(0)->FooterPartPtr());
        EXPECT_EQ(part.Text(), text);
        EXPECT_EQ(part.SpecialCharacters(), pageNumbers) << codes;
    }
}

TEST(ExcelImport, LeavesOutChartsAndEmptySheets)
{
    // An embedded chart is a whole substream inside the sheet. Its blank A1 must not become a cell
    // of the sheet, and its EOF must not end the sheet, or B2 after it would be lost.
    const std::string chart = Record(kBOFRecord, "0600 0020") + kBlank + Record(kEOFRecord);
    // The listed sheet X starts at an offset far beyond the stream, and it too is left out without
    // failing the import.
    const auto doc =
        Import(kBiff8, Record(kBoundSheetRecord, "7FFFFFFF 0000 01 00 'X'"),
               {{"Empty", ""}, {"Chart", kBlank, 0x0020}, {"Data", chart + Cell(kBlankRecord, "0001 0001")}});
    ASSERT_EQ(doc->Sheets(), 1);
    EXPECT_EQ(doc->SheetPtr(0)->SheetName(), "Data");
    EXPECT_EQ(doc->SheetPtr(0)->GetShowPaginated(), false);
    EXPECT_THAT(Cells(*doc), ElementsAre("B2"));
}

TEST(ExcelImport, LeavesOutCellsBeyondEverySheetSoThatTheWorkbookCanBeWrittenAgain)
{
    for (const int16 version : {kBiff5, kBiff8}) {
        const std::string wide = version == kBiff8 ? "00 " : "";
        std::string beyond;
        // Columns count from 0, so 4000 (16384) is the first that no sheet has, and FFFF is the
        // highest a record can name.
        for (const std::string column : {"4000", "FFFF"}) {
            const std::string at = "0000 " + column;
            beyond += Cell(kBlankRecord, at) + Cell(kNumberRecord, at, "1.5")
                      + Cell(kRKRecord, at, "3FF00000") + Cell(kLabelRecord, at, "0001 " + wide + "'x'")
                      + Cell(kBoolErrRecord, at, "01 00")
                      + Cell(kRStringRecord, at, "0001 " + wide + "'x' 00") + Formula(at, "2.0", "1E 0001");
            if (version == kBiff8)
                beyond += Cell(kLabelSSTRecord, at, "00000000");
        }
        // Runs of cells over the edge, and over the last column, after which the next would be the first.
        beyond += Record(kMulBlankRecord, "0001 3FFF 0000 0000 0000 4001")
                  + Record(kMulRKRecord, "0002 FFFE 0000 3FF00000 0000 3FF00000 0000 3FF00000 0000 0000");
        testing::internal::CaptureStderr();
        const Translated stream =
            Convert(Translate, 'XLS5',
                    FileOf(BookStream(version, Record(kSSTRecord, "00000001 00000001 0001 00 'a'"),
                                      {{"S", Cell(kNumberRecord, "0000 0000", "1.0") + beyond}})),
                    'SPRD');
        EXPECT_THAT(testing::internal::GetCapturedStderr(),
                    HasSubstr("beyond the 16,384 columns of any sheet"));
        ASSERT_EQ(stream.status, B_OK) << version;
        // Row 0 keeps its number in column 0, row 1 keeps the one blank in the last column, 16383,
        // and row 2 must not appear at all, which shows that nothing wrapped round.
        EXPECT_THAT(DumpStream(stream.output), HasSubstr("rDat{.row=0 cell{kind=Dbl# .col=0 "));
        EXPECT_THAT(DumpStream(stream.output), HasSubstr("rDat{.row=1 cell{.col=16383 "));
        EXPECT_THAT(DumpStream(stream.output), testing::Not(HasSubstr("rDat{.row=2")));
        EXPECT_THAT(DumpStream(stream.output), testing::Not(HasSubstr(".col=16384")));

        // What imports exports too: an empty cell beyond an Excel 5 sheet is left out there.
        EXPECT_EQ(Convert(Translate, 'SPRD', stream.output, 'XLS5').status, B_OK);
    }
}

TEST(ExcelImport, PrefersTheFilesOwnWorkbookToAnEmbeddedOne)
{
    const auto stream = [](const std::string& sheet) {
        const std::string bytes = BookStream(kBiff8, "", {{sheet, kBlank}});
        return ByteBuffer(bytes.begin(), bytes.end());
    };
    // The embedded book has the name that Excel 97 uses and the file's own has the older one, so
    // the place in the storage must count for more than the name.
    const ByteBuffer file =
        BuildCompoundFile({{"MBD1/Workbook", stream("Inner")}, {"Book", stream("Outer")}});
    EXPECT_EQ(Import(AsText(file))->SheetPtr(0)->SheetName(), "Outer");
}

TEST(ExcelImport, FindsTheWorkbookInAnyCaseButTheExactOneFirst)
{
    const auto stream = [](const std::string& sheet) {
        const std::string bytes = BookStream(kBiff8, "", {{sheet, kBlank}});
        return ByteBuffer(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(Import(AsText(BuildCompoundFile({{"WORKBOOK", stream("Upper")}})))->SheetPtr(0)->SheetName(),
              "Upper");
    // BOOK also matches when case is ignored and is given first, so taking the first match would
    // return the wrong sheet.
    const ByteBuffer both = BuildCompoundFile({{"BOOK", stream("Upper")}, {"Book", stream("Exact")}});
    EXPECT_EQ(Import(AsText(both))->SheetPtr(0)->SheetName(), "Exact");
}

TEST(ExcelImport, FailsForWhatIsNoWholeWorkbook)
{
    const std::string stream = BookStream(kBiff8, "", {{"S", kBlank}});
    // The first three inputs are not recognised as workbooks: plain text, a compound file without
    // a workbook stream, and a stream that does not begin with BOF.
    EXPECT_EQ(ImportStatus("text"), kUnusableInput);
    EXPECT_EQ(ImportStatus(FileOf(stream, "Other")), kUnusableInput);
    EXPECT_EQ(ImportStatus(FileOf(kBlank + stream)), kUnusableInput);
    // Four bytes are the whole EOF record at the end, and six also cut into the cell before it.
    // This is a workbook that breaks off, so the status is B_ERROR and not kUnusableInput.
    for (const size_t lost : {4, 6})
        EXPECT_EQ(ImportStatus(FileOf(stream.substr(0, stream.size() - lost))), B_ERROR);
}

TEST(ExcelImport, KeepsWhatCanBeReadOfADamagedWorkbookAndSaysSoOrFails)
{
    // The row is a single digit in the notation, so it must stay within 0 to 9.
    const auto number = [](int row) {
        return Cell(kNumberRecord, "000" + std::to_string(row) + " 0000", "1.0");
    };
    const std::string before = number(0) + number(1);
    // Record heads are four bytes, so this reads as four empty records with id 0, and the next
    // head is again where it should be.
    const std::string zeros(16, '\0');  // as a zeroed sector of the file leaves them
    const std::vector<std::string> all = {"A1 Dbl# 1.000000", "A2 Dbl# 1.000000", "A3 Dbl# 1.000000"};
    const struct {
        std::string damaged;
        std::vector<std::string> kept;  // none: the sheet gives nothing
    } cases[] = {
        // Records are read on, as other programs read them: damage may have spoilt no more than a head.
        {before + zeros + number(2), all},
        {before + Record(0x4A4A, "0000") + number(2), all},
        {before + Record(0x0862, "00*8225") + number(2), all},
        {before + Record(kEOFRecord, "0000") + number(2), {all[0], all[1]}},
        {zeros, {}},
        {Record(0xFFFF) + zeros, {}},
    };
    for (const auto& [damaged, kept] : cases) {
        for (const bool withSoundSheet : {false, true}) {
            std::vector<Sheet> sheets = {{"S", damaged}};
            if (withSoundSheet)
                sheets.push_back({"T", number(5)});
            const std::string file = FileOf(BookStream(kBiff8, "", sheets));
            // With nothing kept and no other sheet there is no document to give, so the import
            // fails instead of showing the alert. A sound sheet beside the damaged one is enough
            // to let it succeed.
            if (kept.empty() && !withSoundSheet) {
                EXPECT_EQ(ImportStatus(file), B_ERROR) << damaged.size();
                continue;
            }
            testing::internal::CaptureStderr();
            const auto doc = Import(file);
            EXPECT_THAT(testing::internal::GetCapturedStderr(),
                        HasSubstr("This workbook is damaged. What could be read of it is kept."));
            if (!kept.empty()) {
                EXPECT_EQ(Cells(*doc), kept) << damaged.size();
            }
            if (withSoundSheet) {
                // The damaged sheet may be missing from the document, so the sound one is found
                // from the end.
                EXPECT_THAT(Cells(*doc, doc->Sheets() - 1), ElementsAre("A6 Dbl# 1.000000"));
            }
        }
    }
}

TEST(ExcelImport, FailsForGlobalsThatEndAtDamageBeforeAnySheet)
{
    // The sheet is there, but the record that lists it was zeroed.
    std::string stream = BookStream(kBiff8, "", {{"S", Cell(kNumberRecord, "0000 0000", "1.0")}});
    // Searches for the two bytes of the record's id alone, so nothing before the record may
    // contain them.
    const size_t listed = stream.find(Record(kBoundSheetRecord).substr(0, 2));
    ASSERT_NE(listed, std::string::npos);
    // Writes as many bytes as it replaces, so everything after them keeps its offset.
    stream.replace(listed, 12, std::string(12, '\0'));
    EXPECT_EQ(ImportStatus(FileOf(stream)), B_ERROR);

    // Globals that list no sheet, or run on into a sheet's records, are no whole workbook either.
    EXPECT_EQ(ImportStatus(FileOf(BookStream(kBiff8, "", {}))), B_ERROR);
    const std::string sheet = BookStream(kBiff8, "", {{"S", Cell(kNumberRecord, "0000 0000", "1.0")}});
    const std::string globals = BookStream(kBiff8, "", {});
    // Without the four bytes of their EOF the globals run straight into the next BOF.
    EXPECT_EQ(ImportStatus(FileOf(globals.substr(0, globals.size() - 4) + sheet)), B_ERROR);
}

TEST(ExcelImport, SaysSoWhenDamageChangedWhatTheGlobalsList)
{
    const std::string cell = Cell(kNumberRecord, "0000 0000", "1.0");
    const std::string text = Cell(kLabelSSTRecord, "0001 0000", "00000000");
    const std::string damage = "This workbook is damaged.";
    // Imports the stream and returns the alert together with the cells of the last sheet. That is
    // the right sheet even when an earlier one is gone.
    const auto said = [&](const std::string& stream) {
        testing::internal::CaptureStderr();
        const auto doc = Import(FileOf(stream));
        return std::pair(testing::internal::GetCapturedStderr(), Cells(*doc, doc->Sheets() - 1));
    };

    // The record that lists the first sheet now has another id, and its sheet is gone.
    std::string stream = BookStream(kBiff8, "", {{"S", cell}, {"T", cell + text}});
    stream.replace(stream.find(Record(kBoundSheetRecord).substr(0, 2)), 2, Bytes("00FF"));
    EXPECT_THAT(said(stream), testing::Pair(HasSubstr(damage), ElementsAre("A1 Dbl# 1.000000", "A2")));

    // Shared strings whose lengths were damaged leave bytes over; those that say they are more than they are
    // are as some writers have them.
    const std::pair<std::string, bool> strings[] = {
        {"00000001 00000001 0001 00 'a' 0000 00 0000 00", true},
        {"00000001 00000001 0001 00 'a'", false},
        {"00000001 00000002 0001 00 'a'", false},
    };
    for (const auto& [body, damaged] : strings) {
        const auto [alert, cells] = said(BookStream(kBiff8, Record(kSSTRecord, body), {{"S", text}}));
        EXPECT_EQ(alert.find(damage) != std::string::npos, damaged) << body;
        EXPECT_THAT(cells, ElementsAre("A2 a")) << body;
    }

    // A cell that uses a string which the table lacks lost it to damage, to the one or to the other. It stays
    // an empty text.
    const std::string beyond = Cell(kLabelSSTRecord, "0001 0000", "00000001");
    for (const std::string& table : {std::string(), Record(kSSTRecord, "00000001 00000001 0001 00 'a'")}) {
        const auto [alert, cells] = said(BookStream(kBiff8, table, {{"S", beyond}}));
        EXPECT_THAT(alert, HasSubstr(damage)) << table.size();
        EXPECT_THAT(cells, ElementsAre("A2")) << table.size();
    }
}

TEST(ExcelImport, RefusesAnEncryptedWorkbook)
{
    testing::internal::CaptureStderr();
    const Translated stream = Convert(
        Translate, 'XLS5', FileOf(BookStream(kBiff8, Record(kFilePassRecord), {{"S", kBlank}})), 'SPRD');
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("This file is password protected and can not be opened."));
    // Refusing is no import error: the alert has told the user, the status is B_CANCELED and
    // nothing has been written.
    EXPECT_EQ(stream.status, B_CANCELED);
    EXPECT_EQ(DumpStream(stream.output), "");
}

TEST(ExcelImport, GivesUpOnASmallFileThatWouldFillTheMemory)
{
    std::string cells;
    // Each cell takes 14 bytes in the file but refers to a string of F000 (61440) characters. With
    // a copy for each, 2000 cells would need more than 120 million characters.
    for (int32 copy = 0; copy < 2000; copy++)
        cells += Cell(kLabelSSTRecord, "0000 0000", "00000000");
    // No record holds more than 8224 bytes, so the rest of the string follows in CONTINUE records.
    std::string longString = Record(kSSTRecord, "00000001 00000001 F000 00 41*8213");
    // Each CONTINUE repeats the flags byte, which leaves room for 8223 characters.
    for (int32 left = 61440 - 8213; left > 0; left -= 8223)
        longString += Record(kContinueRecord, "00 41*" + std::to_string(std::min(left, 8223)));
    EXPECT_EQ(ImportStatus(FileOf(BookStream(kBiff8, longString, {{"S", cells}}))),
              TImportExcel::kOutOfMemory);
}

TEST(ExcelImport, ReportsItsProgress)
{
    struct Log : BInvoker {
        Log() : BInvoker(BMessage('prog')) {}
        status_t Invoke(BMessage* message) override
        {
            // Keeps only the labels that start with "Read", which covers "Reading" too, so other
            // progress messages do not disturb the list.
            if (std::string label; message->FindString("label", &label) == B_OK && label.starts_with("Read"))
                labels.push_back(label);
            return B_OK;
        }
        std::vector<std::string> labels;
    } log;
    BMessage extension;
    // Only the address is passed on, so log has to outlive the conversion.
    extension.AddPointer("progress_invoker", &log);

    // Rows 249 and 250 are the same in both sheets. The sheets differ only in the size that
    // DIMENSIONS declares, 201 rows against 202, and only the larger one reports rows. Of the two,
    // only row 250 gets a label.
    const std::string rows = Record(kRowRecord, "00F9 00*14") + Record(kRowRecord, "00FA 00*14");
    const std::string file = FileOf(BookStream(kBiff5, "",
                                               {{"Small", Record(kDimensionsRecord, "0000 00C9") + rows},
                                                {"Large", Record(kDimensionsRecord, "0000 00CA") + rows}}));
    EXPECT_EQ(Convert(Translate, 'XLS5', file, 'SPRD', &extension).status, B_OK);
    EXPECT_THAT(log.labels, ElementsAre("Read work book globals...", "Reading sheet: Small",
                                        "Reading sheet: Large", "Reading sheet: Large - (row: 250)"));
}
