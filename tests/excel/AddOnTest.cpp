/*
 * Drives the Excel add-on from outside: which inputs it identifies, and what it makes of whole
 * files and streams in both directions. The tests start from an example workbook or from a stream
 * in test notation, pass it through Identify or a translation, and compare the status, the output
 * and the cells read back. Failing streams, two threads, the diagnostics trace and a failed
 * assertion have tests as well. A test that captures stderr has to fetch the capture before
 * another one can start.
 */
#include "Workbooks.h"
#include "excel/biff/Records.h"
#include "kit/shell/Assertion.h"
#include "platform/storage/File.h"
#include "platform/storage/NodeInfo.h"
#include "platform/support/Diagnostics.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StreamNotation.h"
#include "tests/support/Translation.h"

using testing::HasSubstr;

namespace {

std::string Budget()
{
    return ReadFile(SourcePath("examples/budget.xls"));
}

std::string BudgetStream()
{
    // Made by the import itself, so the export tests that start from this stream depend on a
    // working import too.
    return Convert(Translate, 'XLS5', Budget(), 'SPRD').output;
}

}  // namespace

TEST(ExcelAddOn, IdentifiesCompoundFilesAndSpreadsheetStreams)
{
    const std::string signature = Bytes("D0 CF 11 E0 A1 B1 1A E1");
    const translation_format hint = {'XLS5', 'SPRD', 1, 1, "", "Hinted"};
    // An empty name stands for a refusal. Seven of the eight signature bytes are refused even with
    // a hint, while the hint gets a WORD stream accepted and lends its own name to the result.
    const struct {
        std::string input;
        uint32 outType;
        const translation_format* hint;
        std::string name;
    } cases[] = {
        {signature, 0, nullptr, "Microsoft Excel"},
        {signature, 'SPRD', &hint, "Hinted"},
        {signature, 'TEXT', nullptr, ""},
        {signature.substr(0, 7), 0, &hint, ""},
        {BuildStream('SPRD', ""), 'XLS5', nullptr, "Vesk Tallyworks SS stream"},
        {BuildStream('SPRD', ""), 'SPRD', nullptr, ""},
        {BuildStream('WORD', ""), 0, nullptr, ""},
        {BuildStream('WORD', ""), 0, &hint, "Hinted"},
    };
    for (const auto& [input, outType, format, name] : cases) {
        BMemoryIO source(AsBytes(input));
        translator_info info;
        EXPECT_EQ(AddOn("XlsPorter").Identify(source, format, nullptr, info, outType),
                  name.empty() ? B_NO_TRANSLATOR : B_OK);
        EXPECT_EQ(info.name, name);
        // The free function is expected to turn down each of these sources, also those that the
        // add-on itself accepts.
        EXPECT_EQ(Identify(&source, format, nullptr, nullptr, outType), B_NO_TRANSLATOR);
    }
    EXPECT_EQ(Convert(Translate, 'WORD', BuildStream('WORD', ""), 'XLS5').status, B_NO_TRANSLATOR);
}

TEST(ExcelAddOn, KeepsTheExampleThroughAnExportAndAnImport)
{
    const auto first = Import(Budget());
    const auto second = Import(Convert(Translate, 'SPRD', BudgetStream(), 'XLS5').output);
    EXPECT_THAT(Cells(*first), testing::IsSupersetOf({"A1 Café budget", "B2 Dbl# 19813.000000",
                                                      "G6 Fmla =IF(D6>B6,\"rising\",\"in hand\") rising",
                                                      "B12 Fmla ='Year plan'!B2-E10 65234.570000"}));
    // An ASSERT, because the loop below reads both sheets by their index.
    ASSERT_EQ(second->Sheets(), 2);
    for (const int32 sheet : {0, 1})
        EXPECT_EQ(Cells(*second, sheet), Cells(*first, sheet));
}

TEST(ExcelAddOn, GivesAWrittenFileItsType)
{
    const TempDirectory directory;
    BFile file(directory / "out", B_READ_WRITE | B_CREATE_FILE);
    // Held in a variable because BMemoryIO reads from these bytes in place while the translation
    // runs.
    const std::string stream = BudgetStream();
    BMemoryIO source(AsBytes(stream));
    ASSERT_EQ(AddOn("XlsPorter").Translate(source, {'SPRD'}, nullptr, 'XLS5', file), B_OK);
    std::string type;
    BNodeInfo(&file).GetType(&type);
    EXPECT_EQ(type, "application/x-MacOS-XLS5");
}

TEST(ExcelAddOn, RefusesAStreamWithCellsThatNoSheetHasAsDamaged)
{
    // Whatever such a cell holds, and beside a sound one; the text exporter refuses the first ones too.
    const struct {
        int32 row;
        int32 column;
        bool refusedAsText;
    } cases[] = {
        {-1, 0, true},        {INT32_MIN, 0, true}, {0, -1, true},
        {0, INT32_MAX, true}, {1 << 20, 0, false},  {0, 1 << 14, false},
    };
    // Row 1 << 20 is 1048576. One row less is no damage: ExportTest.cpp expects an alert and
    // B_CANCELED for row 1048575, where this test expects silence and B_ERROR.
    for (const auto& [row, column, refusedAsText] : cases) {
        for (const std::string_view blocks : {"", "valu=1"}) {
            const std::string stream =
                BuildStream('SPRD', SheetOf("S", CellAt(0, 0, "valu=2") + CellAt(row, column, blocks)));
            testing::internal::CaptureStderr();
            const Translated workbook = Convert(AddOn("XlsPorter"), 'SPRD', stream, 'XLS5');
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no alert";
            EXPECT_EQ(workbook.status, B_ERROR) << row << ' ' << column << ' ' << blocks;
            EXPECT_EQ(workbook.output, "");
            if (refusedAsText) {
                EXPECT_EQ(Convert(AddOn("TxtPorter"), 'SPRD', stream, 'COMA').status, B_ERROR);
            }
        }
    }
}

TEST(ExcelAddOn, ReportsEveryFailureOfItsStreams)
{
    ExpectStreamFailuresAreReported(AddOn("XlsPorter"), 'XLS5', Budget(), 'SPRD');
    ExpectStreamFailuresAreReported(AddOn("XlsPorter"), 'SPRD', BudgetStream(), 'XLS5');
}

TEST(ExcelAddOn, TranslatesOnTwoThreads)
{
    ExpectSameOnTwoThreads(AddOn("XlsPorter"), 'XLS5', Budget(), 'SPRD');
    ExpectSameOnTwoThreads(AddOn("XlsPorter"), 'SPRD', BudgetStream(), 'XLS5');
}

TEST(ExcelAddOn, TracesRecordsWhenDiagnosticsAreOn)
{
    // The body has 25 bytes: row and column, 16 zeros, the token length and a token of three
    // bytes. With the four bytes of the record's head that makes 29, the 0x001d in the expected
    // trace.
    const std::string formula = Record(kFormulaRecord, "0001 0002 00*16 0003 1E 0001");
    const std::string file = FileOf(BookStream(kBiff8, "", {{"S", formula}}));
    testing::internal::CaptureStderr();
    // Switched on once the capture runs, and off again before the checks, so that later tests do
    // not trace their records.
    SetDiagnosticsEnabled(true);
    Import(file);
    SetDiagnosticsEnabled(false);
    const std::string traces = testing::internal::GetCapturedStderr();
    EXPECT_THAT(traces, testing::StartsWith("Version: 0x0600\n[GLOBALS] Offset: "));
    EXPECT_THAT(traces, HasSubstr("id:0x0206 size:0x001d\nFormula Cell (row: 1, col: 2)\n   1e  01  00  \n"));
}

TEST(ExcelAddOnDeathTest, StopsAtAFailedAssertion)
{
    const int32 index = -1;
    // The statement runs in a child process, so the test program survives it. The pattern leaves
    // the line number open, and the code above can grow or shrink freely.
    EXPECT_DEATH(ASSERT(index >= 0), "Assertion failure: index >= 0, File: AddOnTest.cpp, Line: [0-9]+");
}
