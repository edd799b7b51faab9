/*
 * Checks the bytes that the export writes for a workbook. Written takes a stream in test notation
 * through the export and splits the result into records, which the tests then pick out by id, body
 * or offset and compare with bytes spelled out by hand. Because records point at each other, by
 * stream offsets, distances and one-based name numbers, many expectations hold only for the exact
 * order in which sheets, names and cells are written. A few tests import the written file again to
 * show that its cells can be read back.
 */
#include "Workbooks.h"
#include "excel/biff/Records.h"
#include "tests/support/StreamNotation.h"
#include "tests/support/Translation.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::string Formula(const std::string& text)
{
    // The text goes in unescaped, so a quote inside a formula has to be given as \x22. The blank
    // at the end lets the caller append further blocks.
    return "cFml=\"" + text + "\" ";
}

std::string InFormat(const std::string& format)
{
    // Quotes are escaped because the format itself stands between quotes in the notation. The one
    // style made here points at the one property entry by index 0, and a cell picks it with
    // styI=0.
    std::string quoted;
    for (const char c : format)
        quoted += c == '"' ? std::string("\\x22") : std::string(1, c);
    return ".sty{prpA{SSNm{valu=\"" + quoted + "\"}} styA{styl{prIA{indx=0}}}} ";
}

// The records for a cell in A1, without its position and XF.
std::string CellRecords(const std::string& blocks, const std::string& styles = "")
{
    // The first record loses its length and its row, column and XF: the id is bytes 0 and 1, and
    // the rest starts at 4 + 6 = 10. A blank record is exactly 10 bytes long, so substr(10) is
    // still valid and gives an empty text. Later records, such as the text result of a formula,
    // have no position and lose only their length.
    std::string records;
    for (const std::string& record : Written(styles + SheetOf("S", CellAt(0, 0, blocks))).CellRecords())
        records += record.substr(0, 2) + record.substr(records.empty() ? 10 : 4);
    return records;
}

}  // namespace

TEST(ExcelExport, WritesTheFixedRecordsAroundTheCells)
{
    const Written book(SheetOf("Data", CellAt(1, 2, "")));
    const std::string head =
        Record(0x0809, "0500 0005 0BBC 07CA") + Record(0xE1) + Record(0xC1, "0000") + Record(0xBF)
        + Record(0xA4, "00 00 10 0F 00 00") + Record(0xC0) + Record(0xE2)
        + Record(0x5C, "09 'User Name' 20*21 00") + Record(0x42, "2710") + Record(0x9C, "000E")
        + Record(0x19, "0000") + Record(0x12, "0000") + Record(0x13, "0000")
        + Record(0x3D, "0370 0118 2BD4 1D60 0038 0000 0000 0001 0258") + Record(0x40, "0000")
        + Record(0x8D, "0000") + Record(0x22, "0001") + Record(0x0E, "0001") + Record(0xDA, "0000");
    // Compared up to the first font record, so fonts, formats and styles are left out of this
    // test.
    EXPECT_EQ(book.stream.substr(0, book.Offsets(kFontRecord).at(0)), head);

    // Runs from the calculation mode to the very end of the stream. Dimensions give the end as one
    // past the last: cell C2 is row 1 to 2 and column 2 to 3. The DBCELL's 1E is 30, the 20 bytes
    // of the ROW record plus the 10 of the blank cell.
    const std::string sheet =
        Record(0x0D, "0001") + Record(0x0C, "0064") + Record(0x0F, "0001") + Record(0x11, "0000")
        + Record(0x10, "0.001") + Record(0x5F, "0001") + Record(0x2A, "0000") + Record(0x2B, "0001")
        + Record(0x82, "0000") + Record(0x80, "0000*4") + Record(0x225, "0000 0140")
        + Record(0x8C, "0001 0001") + Record(0x81, "04C1") + Record(0x14, "02 '&A'")
        + Record(0x15, "07 'Page &P'") + Record(0x83, "0000") + Record(0x84, "0000") + Record(0x55, "000D")
        + Record(0x7D, "0000 0100 0CB6 000F 0000 0401") + Record(0x200, "0001 0002 0002 0003 0000")
        + Record(0x208, "0001 0002 0003 0140 0000 74FF 0100 0000") + Record(0x201, "0001 0002 0000")
        + Record(0xD7, "0000001E 0000") + Record(0x23E, "0636 00*8") + Record(0x1D, "03 0000*3 0001 00*6")
        + Record(0xAB, "0020 00*32") + Record(0x0A);
    EXPECT_EQ(book.stream.substr(book.Offsets(kCalcModeRecord).at(0)), sheet);
    EXPECT_EQ(book.file.size() % 512, 0U) << "readers of compound files expect whole sectors";
}

TEST(ExcelExport, WritesACellByItsKindOrByWhatItHolds)
{
    // What follows the eight value bytes of a formula cell: flags, four zeros, the token length 3
    // and the tokens of =1.
    const std::string after = " 0002 00000000 0003 1E 0001";
    // A given kind decides first; without one a formula comes before a number and a number before
    // a text. Characters that Mac Roman lacks, and a broken UTF-8 sequence, become '?', and labels
    // stop at 255 bytes. A result that is no number ends its eight bytes in FFFF, and a text
    // result follows in a record of its own. RAND(6) is written as RAND()*6, but not inside a
    // quoted text, nor in a formula that fails to parse and is kept as a label.
    const std::pair<std::string, std::string> cases[] = {
        {"", "0201"},
        {"cTxt=\"\"", "0201"},
        {"kind=NONE cTxt=\"x\"", "0201"},
        {"kind=Strn", "0204 0001 '?'"},
        {"cTxt=\"12\"", "0204 0002 '12'"},
        {"cTxt=\"éЖ\"", "0204 0002 8E '?'"},
        {"cTxt=\"Bill of the café, Zürich\"", "0204 0018 'Bill of the caf' 8E ', Z' 9F 'rich'"},
        {"cTxt=\"é é\\xC3\"", "0204 0004 8E ' ' 8E '?'"},
        {"cTxt=\"\\xEF\\xA3\\xBF \\xE2\\x88\\x86\"", "0204 0003 F0 ' ' C6"},  // the Apple sign, increment
        {"cTxt=\"" + std::string(300, 'A') + '"', "0204 00FF 41*255"},
        {"cTxt=\"x\" valu=2.5", "0203 2.5"},
        {"kind=Lng# valu=7", "0203 7.0"},
        {"kind=Bool valu=0.5", "0205 01 00"},
        {"kind=Err# valu=258.0", "0205 07 01"},
        {"kind=Err# valu=6.0", "0205 0F 01"},
        {Formula("=1") + "valu=2.5", "0206 2.5" + after},
        {Formula("=1") + "cRES{kind=Bool valu=1}", "0206 01 00 01 00*3 FFFF" + after},
        {Formula("=1") + "cRES{kind=Err# valu=1}", "0206 02 00 2A 00*3 FFFF" + after},
        {Formula("=1") + "cRES{kind=Strn cTxt=\"é\"}", "0206 00*6 FFFF" + after + " 0207 0001 8E"},
        {Formula("=RAND(6)+1"), "0206 0.0 0002 00000000 000B 41 003F 1E 0006 05 1E 0001 03"},
        {Formula("=\\x22RAND(6)\\x22"), "0206 0.0 0002 00000000 0009 17 07 'RAND(6)'"},
        {Formula("=RAND(6) 1"), "0204 000A '=RAND(6) 1'"},
    };
    for (const auto& [blocks, records] : cases)
        EXPECT_EQ(CellRecords(blocks), Bytes(records)) << blocks;
}

TEST(ExcelExport, WritesAFormulaTooLongForARecordAsALabel)
{
    // The first term takes 3 token bytes and each further one 4, so 513 additions make 3 + 513 * 4
    // = 2055. With the 22 bytes in front the body is 2077, under the 2080 that a BIFF5 record can
    // hold. One more term makes 2081, and the cell becomes a label with the first 255 characters
    // of the formula.
    std::string sum = "=1";
    for (int32 term = 1; term < 514; term++)
        sum += "+1";
    EXPECT_TRUE(CellRecords(Formula(sum)).starts_with(Bytes("0206")));
    EXPECT_EQ(CellRecords(Formula(sum + "+1")), Bytes("0204 00FF") + sum.substr(0, 255));
}

TEST(ExcelExport, CountsDatesFrom1904AndLeavesTimesAlone)
{
    // Dates in the stream count from 1970, and 1904 lies 24107 days earlier: 10957 + 24107 =
    // 35064. A value from 0 up to 1 under a date or clock format stays as it is, being a time of
    // day. Elapsed hours such as [h] are no date, whereas a locale in brackets changes nothing.
    // The section that applies to the value decides: 1.25 fails [<1] and so falls under [h]:mm.
    const struct {
        std::string format;
        std::string value;
        std::string written;
    } cases[] = {
        {"m/d/yy", "10957.0", "35064.0"},
        {"m/d/yy", "0.25", "0.25"},
        {"h:mm", "0.25", "0.25"},
        {"h:mm", "1.25", "24108.25"},
        {"m/d/yy", "-1.5", "24105.5"},
        {"0.00", "10957.0", "10957.0"},
        {"[$-409]h:mm:ss AM/PM", "1.25", "24108.25"},
        {"[h]:mm", "1.25", "1.25"},
        {R"(dd/mm/yyyy;dd/mm/yyyy;_-* ""??_-;_-@_-)", "10957.0", "35064.0"},
        {R"([$-F400]h:mm:ss\ AM/PM;[$-F400]h:mm:ss\ AM/PM;_-* ""??_-;_-@_-)", "1.25", "24108.25"},
        {R"([<1]h:mm;[h]:mm)", "1.25", "1.25"},
        {R"(0.00;m/d/yy)", "10957.0", "10957.0"},
    };
    for (const auto& [format, value, written] : cases) {
        EXPECT_EQ(CellRecords("styI=0 valu=" + value, InFormat(format)), Bytes("0203 " + written)) << format;
        // The cached result of a formula has to shift in the same way as a plain number.
        EXPECT_THAT(CellRecords(Formula("=1") + "styI=0 cRES{valu=" + value + '}', InFormat(format)),
                    testing::StartsWith(Bytes("0206 " + written)));
    }
}

TEST(ExcelExport, OrdersCellsInBlocksThatTheIndexFinds)
{
    // Cells are given out of order on purpose. Rows 1 and 130 have a height but no cells, and
    // still need ROW records.
    const Written book(
        SheetOf("S", CellAt(100, 1, "") + CellAt(0, 5, "") + CellAt(2, 0, "") + CellAt(0, 1, "valu=1.0"),
                "rowI{indx=130 valu=20.5f} rowI{indx=1 valu=10.0f} colI{indx=3 valu=55.6f}"));
    EXPECT_THAT(book.CellRecords(),
                ElementsAre(Record(kNumberRecord, "0000 0001 0000 1.0"),
                            Record(kBlankRecord, "0000 0005 0000"), Record(kBlankRecord, "0002 0000 0000"),
                            Record(kBlankRecord, "0064 0001 0000")));

    // The fourth word is the height in twips, 20 to the point: 10.0 gives 200 or 00C8, and 20.5
    // gives 410 or 019A. Rows without a height of their own get 0140. An empty row claims columns
    // 0 to 1.
    const std::string rest = " 0000 74FF 0100 0000";
    EXPECT_THAT(book.Bodies(kRowRecord),
                ElementsAre(Bytes("0000 0001 0006 0140" + rest), Bytes("0001 0000 0001 00C8" + rest),
                            Bytes("0002 0000 0001 0140" + rest), Bytes("0064 0001 0002 0140" + rest),
                            Bytes("0082 0000 0001 019A" + rest)));
    // Blocks cover 32 rows. The first holds three ROW records of 20 bytes and cells of 18, 10 and
    // 10 bytes, so its DBCELL leads back 98 bytes, or 62. Next comes 0028, the 40 bytes from
    // behind the first ROW to the first cell, then 001C, the 28 bytes from the cells of row 0 to
    // those of row 2. Row 1 has no cells and gets no entry.
    EXPECT_THAT(book.Bodies(kDBCellRecord),
                ElementsAre(Bytes("00000062 0028 001C"), Bytes("0000001E 0000"), Bytes("00000014 0000")));
    EXPECT_THAT(book.Bodies(kColInfoRecord), ElementsAre(Bytes("0003 0003 09FF 0000 0000 0000")));

    // The rows end before 0083, which is 131, one past row 130. Up to there lie five blocks of 32
    // rows, but just three have a DBCELL. Their offsets come first, and the two slots left over
    // are the eight zeros.
    ByteWriter index;
    index.Text(Bytes("00000000 0000 0083 00000000"));
    for (const int32 offset : book.Offsets(kDBCellRecord))
        index.I32(offset);
    EXPECT_THAT(book.Bodies(kIndexRecord), ElementsAre(AsText(index.Zeros(8).Span())));
}

TEST(ExcelExport, WritesRowHeightsToTheTwip)
{
    // Few heights in twips have a float for their points: 7 twips are 0.34999999 points.
    const Written book(SheetOf("S", "",
                               "rowI{indx=-1 valu=12.75f} rowI{indx=0 valu=0.35f} rowI{indx=1 valu=0.75f} "
                               "rowI{indx=2 valu=12.8f} rowI{indx=3 valu=20.25f}"));
    // A height in twips is 20 times the points, rounded: 0.35f lies a little under 0.35 and must
    // still give 7, and 12.8f gives 256. The entry with index -1 is the default height, 12.75 * 20
    // = 255, and goes into a record of its own, not into a ROW.
    std::vector<std::string> heights;
    for (const std::string& body : book.Bodies(kRowRecord))
        heights.push_back(body.substr(6, 2));
    EXPECT_THAT(heights, ElementsAre(Bytes("0007"), Bytes("000F"), Bytes("0100"), Bytes("0195")));
    EXPECT_THAT(book.Bodies(kDefaultRowHeightRecord), ElementsAre(Bytes("0000 00FF")));
}

TEST(ExcelExport, RefusesContentBeyondTheSheetAndDropsMereFormatting)
{
    // The last cell that fits is row 16383, column 255. One step beyond in either direction stops
    // the whole export, so that no content is lost in silence.
    for (const auto& [row, column] : {std::pair(16384, 0), {0, 256}, {65536, 0}, {(1 << 20) - 1, 0}}) {
        testing::internal::CaptureStderr();
        const std::string stream = BuildStream('SPRD', SheetOf("S", CellAt(row, column, "valu=1")));
        const Translated workbook = Convert(Translate, 'SPRD', stream, 'XLS5');
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("16,384 rows and 256 columns"));
        EXPECT_EQ(workbook.status, B_CANCELED);
        EXPECT_EQ(workbook.output, "");
    }

    // Empty cells, rows and columns beyond the limit carry nothing but formatting. They are left
    // out without an alert and do not widen the dimensions, which cover the one cell at the far
    // corner.
    const Written book(SheetOf("S", CellAt(16383, 255, "valu=1") + CellAt(65536, 0, "") + CellAt(0, 256, ""),
                               "rowI{indx=2000000000} colI{indx=256}"));
    EXPECT_THAT(book.CellRecords(), ElementsAre(Record(kNumberRecord, "3FFF 00FF 0000 1.0")));
    EXPECT_THAT(book.Bodies(kDimensionsRecord), ElementsAre(Bytes("3FFF 4000 00FF 0100 0000")));
    EXPECT_THAT(book.Bodies(kColInfoRecord), ElementsAre());
}

TEST(ExcelExport, ListsOnlySpreadsheetSheets)
{
    // The first sheet is no spreadsheet and is skipped, so the active sheet 2 becomes number 1 in
    // the written workbook. The second has no name and is called Sheet1.
    const Written book(".asi=2 .sht{main{kind=WORD}} .sht{kind=SPRD} " + SheetOf("Café", ""));
    const std::vector<int32> starts = book.Offsets(kBOFRecord);
    ASSERT_EQ(starts.size(), 3);
    // Entry 0 of `starts` belongs to the workbook's own part; each listed sheet must point at the
    // BOF that opens it.
    EXPECT_THAT(book.Bodies(kBoundSheetRecord),
                ElementsAre(AsText(ByteWriter().I32(starts[1]).Text(Bytes("0000 06 'Sheet1'")).Span()),
                            AsText(ByteWriter().I32(starts[2]).Text(Bytes("0000 04 'Caf' 8E")).Span())));
    EXPECT_EQ(book.Bodies(kWindow1Record).at(0).substr(10, 2), Bytes("0001"));
    // Both sheets share the bits of 0036, and the active one has 0600 on top.
    EXPECT_THAT(book.Bodies(kWindow2Record), ElementsAre(Bytes("0036 00*8"), Bytes("0636 00*8")));

    EXPECT_EQ(Written("").Bodies(kBoundSheetRecord).size(), 1) << "a workbook needs a sheet";
}

TEST(ExcelExport, DeclaresWhatFormulasReferToBeforehand)
{
    // The formulas call an add-in that nothing declares, use a name that nothing defines and refer
    // to a later sheet. The one in B1 does not parse.
    const Written book(
        SheetOf("A", CellAt(0, 0, Formula("=addIn(Loose)+B!A1")) + CellAt(0, 1, Formula("=Ghost(Lost) 1")))
        + SheetOf("B", "")
        + ".nam{name=\"Twice\" text=\"=Base*2\"} .nam{name=\"Base\" text=\"=A!B2..C3\"} "
          ".nam{name=\"Bad\" text=\"=1 1\"} .nam{name=\"Lost\" text=\"=Gone!A1\"} "
          ".nam{name=\"Self\" text=\"=Self\"}");
    // Base comes before Twice although it is listed after it, because Twice refers to it by
    // number, here 0001. Texts that do not parse, and a name that refers to itself, are written as
    // the error 1C 17. ADDIN and Loose come from the cell formula and have no definition. Ghost is
    // absent, as its formula is written as a mere label.
    EXPECT_THAT(book.Bodies(kNameRecord),
                ElementsAre(Bytes("0000 00 04 0015 00*8 'Base' 3B FFFF 00*8 0000 0000 0001 0002 01 02"),
                            Bytes("0000 00 04 0002 00*8 'Self' 1C 17"),
                            Bytes("0000 00 05 0013 00*8 'Twice' 43 0001 00*12 1E 0002 05"),
                            Bytes("0000 00 03 0002 00*8 'Bad' 1C 17"),
                            Bytes("0000 00 04 0002 00*8 'Lost' 1C 17"), Bytes("0002 00 05 0000 00*8 'ADDIN'"),
                            Bytes("0000 00 05 0000 00*8 'Loose'")));

    // The workbook's table, then the first sheet's own.
    EXPECT_THAT(book.Bodies(kExternCountRecord), ElementsAre(Bytes("0002"), Bytes("0001")));
    EXPECT_THAT(book.Bodies(kExternSheetRecord),
                ElementsAre(Bytes("02 03 'A'"), Bytes("02 03 'B'"), Bytes("02 03 'B'")));
    // FFFF is -1, the first entry in the sheet's own table, and the pair 0001 0001 is the position
    // of B among the sheets.
    EXPECT_THAT(book.Bodies(kFormulaRecord).at(0), HasSubstr(Bytes("3A FFFF 00*8 0001 0001")));
    EXPECT_THAT(Cells(*Import(book.file)),
                ElementsAre("A1 Fmla =ADDIN(Loose)+B!A1 0.000000", "B1 =Ghost(Lost) 1"));
}

TEST(ExcelExport, WritesEachFormulaWithItsOwnTokens)
{
    // Stored out of order, and some with a name that is defined or first met here.
    const Written book(SheetOf("S", CellAt(1, 0, Formula("=2")) + CellAt(0, 1, Formula("=Rate*A1"))
                                        + CellAt(0, 2, Formula("=RAND(4)"))
                                        + CellAt(0, 3, Formula("=Ghost+1")) + CellAt(0, 0, Formula("=1")))
                       + ".nam{name=\"Rate\" text=\"=3\"}");
    std::vector<std::string> tokens;
    // Keeps the row and column, then skips to byte 22: XF, value, flags, zeros and token length
    // lie between. That ties each token string to its cell, so tokens swapped between cells would
    // show.
    for (const std::string& body : book.Bodies(kFormulaRecord))
        tokens.push_back(body.substr(0, 4) + body.substr(22));
    EXPECT_THAT(tokens,
                ElementsAre(Bytes("0000 0000 1E 0001"), Bytes("0000 0001 43 0001 00*12 44 C000 00 05"),
                            Bytes("0000 0002 41 003F 1E 0004 05"),
                            Bytes("0000 0003 43 0002 00*12 1E 0001 03"), Bytes("0001 0000 1E 0002")));
}

TEST(ExcelExport, WritesEachNameOnceAndAsItsSourceHasIt)
{
    // Names that are sheets' names too, names without a definition, and names of functions that calls
    // spell in capitals, before their definitions and after.
    const Written book(
        SheetOf("A", CellAt(0, 0, Formula("=A+B")) + CellAt(0, 1, Formula("='_xlfn.IFNA'(Empty,1)"))
                         + CellAt(0, 2, Formula("='_xlfn.FIELDVALUE'(A!A1)")))
        + SheetOf("B", "")
        + ".nam{name=\"A\" text=\"=1\"} .nam{name=\"B\" text=\"=A*2\"} .nam{name=\"Empty\" text=\"=\"} "
          ".nam{name=\"_xlfn.IFNA\" text=\"=#NAME!\"} .nam{name=\"_xlfn.FIELDVALUE\" text=\"=\"} "
          ".nam{name=\"Calls\" text=\"='_xlfn.LATER'(1)\"} .nam{name=\"_xlfn.LATER\" text=\"=\"}");
    // The order sets the numbers that the tokens use, counted from 1: A is 1, _xlfn.LATER 2, B 3
    // and Empty 4. LATER stands ahead of Calls, which calls it. A function gets one record marked
    // 0002, and its own definition is not written.
    EXPECT_THAT(book.Bodies(kNameRecord),
                ElementsAre(Bytes("0000 00 01 0003 00*8 'A' 1E 0001"),
                            Bytes("0002 00 0B 0000 00*8 '_xlfn.LATER'"),
                            Bytes("0000 00 01 0013 00*8 'B' 43 0001 00*12 1E 0002 05"),
                            Bytes("0000 00 05 0000 00*8 'Empty'"), Bytes("0002 00 0A 0000 00*8 '_xlfn.IFNA'"),
                            Bytes("0002 00 10 0000 00*8 '_xlfn.FIELDVALUE'"),
                            Bytes("0000 00 05 0016 00*8 'Calls' 23 0002 00*12 1E 0001 42 02 00FF")));
    std::vector<std::string> tokens;
    for (const std::string& body : book.Bodies(kFormulaRecord))
        tokens.push_back(body.substr(22));
    // The function's name counts as an argument: IFNA with two arguments is written as 42 03, and
    // FIELDVALUE with one as 42 02.
    EXPECT_THAT(tokens, ElementsAre(Bytes("43 0001 00*12 43 0003 00*12 03"),
                                    Bytes("23 0005 00*12 43 0004 00*12 1E 0001 42 03 00FF"),
                                    Bytes("23 0006 00*12 3A FFFF 00*8 0000 0000 C000 00 42 02 00FF")));
    EXPECT_THAT(Cells(*Import(book.file)),
                ElementsAre("A1 Fmla =A+B 0.000000", "B1 Fmla ='_xlfn.IFNA'(Empty,1) 0.000000",
                            "C1 Fmla ='_xlfn.FIELDVALUE'(A!A1) 0.000000"));
}

TEST(ExcelExport, KeepsNamesDistinctWhereTheCodePageLacksTheirCharacters)
{
    // Characters that the code page lacks turn into '_', which can make two names equal. The later
    // one then gets a number behind it: RateЖ becomes Rate_, which is taken, and so Rate__2. Case
    // makes no difference, so RATE_ clashes as well and becomes RATE__3.
    const Written book(SheetOf("Café 表", CellAt(0, 0, Formula("='Café Ж'!A1+'Rate表'+'RateЖ'+RATE_")))
                       + SheetOf("Café Ж", "") + SheetOf("CAFé _", "")
                       + ".nam{name=\"Rate表\" text=\"=1\"} .nam{name=\"RateЖ\" text=\"=2\"} "
                         ".nam{name=\"RATE_\" text=\"=3\"}");
    EXPECT_THAT(book.Bodies(kNameRecord), ElementsAre(Bytes("0000 00 05 0003 00*8 'Rate_' 1E 0001"),
                                                      Bytes("0000 00 07 0003 00*8 'Rate__2' 1E 0002"),
                                                      Bytes("0000 00 07 0003 00*8 'RATE__3' 1E 0003")));
    std::vector<std::string> sheets;
    for (const std::string& body : book.Bodies(kBoundSheetRecord))
        sheets.push_back(body.substr(6));
    EXPECT_THAT(sheets, ElementsAre(Bytes("06 'Caf' 8E ' _'"), Bytes("08 'Caf' 8E ' __2'"),
                                    Bytes("08 'CAF' 8E ' __3'")));
    // References must follow the renaming, or 'Café Ж'!A1 would lead to the first sheet.
    EXPECT_THAT(book.Bodies(kExternSheetRecord),
                ElementsAre(Bytes("09 03 'Caf' 8E ' __2'"), Bytes("09 03 'Caf' 8E ' __2'")))
        << "in the workbook's table and the sheet's";

    // The first name is 254 characters and '_', which fills the 255 allowed. The second has to
    // give up characters to make room for its number: 253 and "_2" are 255 again.
    const std::string longest(254, 'x');
    const Written cut(SheetOf(longest + "表", "") + SheetOf(longest + "Ж", ""));
    EXPECT_THAT(cut.Bodies(kBoundSheetRecord),
                ElementsAre(HasSubstr(Bytes("FF") + longest + '_'),
                            HasSubstr(Bytes("FF") + longest.substr(1) + "_2")));
}

TEST(ExcelExport, WritesHeadersFromAllTheirText)
{
    // The page field is found by its byte index: é takes two bytes, so 11 is the last '?', and the
    // one at 6 remains plain text. An '&' is doubled because a single one starts a code such as
    // &P.
    const Written book(".sht{kind=SPRD head{kind=WORD text=r\"R&D é? p. ?\" misc{kind=scPG indx=11}} "
                       "foot{kind=WORD text=r\""
                       + std::string(300, 'A') + "\"}}");
    EXPECT_THAT(book.Bodies(kHeaderRecord), ElementsAre(Bytes("0D 'R&&D ' 8E '? p. &P'")));
    EXPECT_THAT(book.Bodies(kFooterRecord), ElementsAre(Bytes("FF 41*255")));
}

TEST(ExcelExport, KeepsEveryOffsetRightInAWorkbookOfManyRecords)
{
    // Each sheet's records take far more than the writer gathers before handing them on.
    constexpr int32 kRows = 3000;
    const std::string names[] = {"First", "Second"};
    std::string sheets;
    for (const std::string& name : names) {
        std::string cells;
        // One cell in each row, with the column changing from row to row, so that no block of 32
        // rows is empty.
        for (int32 row = 0; row < kRows; row++)
            cells +=
                CellAt(row, row % 7, "cTxt=\"" + name + " row " + std::to_string(row) + " of the ledger\"");
        sheets += SheetOf(name, cells);
    }
    const Written book(sheets);

    const std::vector<int32> starts = book.Offsets(kBOFRecord);
    ASSERT_EQ(starts.size(), 3);
    std::vector<int32> listed;
    for (const std::string& body : book.Bodies(kBoundSheetRecord))
        listed.push_back(ByteCursor(AsBytes(body)).I32());
    EXPECT_THAT(listed, ElementsAre(starts[1], starts[2]));

    std::vector<int32> indexed;
    for (const std::string& body : book.Bodies(kIndexRecord)) {
        // Skips the 12 bytes ahead of the offsets. As each block has cells, there are no zero
        // slots, and the lists of both sheets together must equal the DBCELL offsets.
        for (ByteCursor in(AsBytes(body).subspan(12)); !in.AtEnd();)
            indexed.push_back(in.I32());
    }
    EXPECT_EQ(indexed, book.Offsets(kDBCellRecord));

    // A DBCELL leads back to the first ROW record of its block.
    const std::vector<int32> rows = book.Offsets(kRowRecord);
    for (const Written::Entry& record : book.records) {
        if (record.id == kDBCellRecord) {
            // The distance is counted backwards from the DBCELL's own start. Offsets are listed in
            // stream order, which gives binary_search the sorted input it needs.
            const int32 first = record.offset - ByteCursor(AsBytes(record.body)).I32();
            EXPECT_TRUE(std::ranges::binary_search(rows, first)) << record.offset;
        }
    }

    const std::unique_ptr<TTranslatorDoc> doc = Import(book.file);
    for (const int32 sheet : {0, 1}) {
        const std::vector<std::string> cells = Cells(*doc, sheet);
        ASSERT_EQ(cells.size(), kRows);
        // Row 2999 counted from 0 is row 3000 in a cell name, and 2999 % 7 = 3 is column D.
        EXPECT_EQ(cells.back(), "D3000 " + names[sheet] + " row 2999 of the ledger");
    }
}
