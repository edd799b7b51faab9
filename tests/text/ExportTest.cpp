/*
 * Builds block streams of sheets and styles in memory, exports them through the TxtPorter add-on
 * and compares what comes out. Spreadsheet, Letter and StyledLetter make whole streams from
 * smaller writers that nest their chunks in one another. Exported converts a stream in memory and
 * returns its bytes and status, while AttributesOf translates into a real file, because type,
 * alignment and style runs are attributes of a file and not part of its bytes. Settings travel as
 * a message made from Preferences, so a case names just the fields it changes.
 */
#include "Settings.h"
#include "kit/style/TranslatorStylesTable.h"
#include "platform/interface/TextView.h"
#include "platform/storage/File.h"
#include "platform/storage/NodeInfo.h"
#include "tests/support/Sandbox.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/Streams.h"
#include "tests/support/Translation.h"

using namespace std::literals;

namespace {

using Writer = TBlockStreamWriter&;

// The text and formula are borrowed pointers, so the strings behind them must live until the
// stream is written. A null formula or a negative style leaves the matching chunk out.
struct Cell {
    int32 row;
    int32 column;
    const char* text;
    const char* formula = nullptr;
    int32 style = -1;
};

void WriteSheet(Writer writer, uint32 kind, const std::function<void()>& writePart)
{
    InChunk(writer, '.sht', [&] {
        writer.WriteInt32('kind', kind);
        // No expected output contains this text, so the byte comparisons also prove that a header
        // stays out of the export.
        InChunk(writer, 'head', [&] { writer.WriteBytes('text', AsBytes("header")); });
        InChunk(writer, 'main', writePart);
    });
}

void WriteCells(Writer writer, const std::vector<Cell>& cells)
{
    InChunk(writer, 'data', [&] {
        // The inner loop advances the same iterator, which is why this one has no increment. Cells
        // must come sorted by row: a row that turns up again after another one would get a second
        // 'rDat' chunk.
        for (auto cell = cells.begin(); cell != cells.end();) {
            const int32 row = cell->row;
            writer.BeginChunk('rDat');
            writer.WriteInt32('.row', row);
            for (; cell != cells.end() && cell->row == row; ++cell) {
                InChunk(writer, 'cell', [&] {
                    writer.WriteInt32('.col', cell->column);
                    writer.WriteString('cTxt', cell->text);
                    if (cell->formula)
                        writer.WriteString('cFml', cell->formula);
                    if (cell->style >= 0)
                        writer.WriteInt32('styI', cell->style);
                });
            }
            writer.EndChunk('rDat');
        }
    });
}

std::string Spreadsheet(const std::vector<Cell>& cells, bool showFormulas = false)
{
    return Written(
        [&](Writer writer) {
            WriteSheet(writer, kSpreadsheetKind, [&] {
                InChunk(writer, 'dspF', [&] { writer.WriteBool('dFrm', showFormulas); });
                WriteCells(writer, cells);
            });
        },
        kSpreadsheetKind);
}

std::string Letter(std::string_view text)
{
    return Written([&](Writer writer) {
        WriteSheet(writer, kWordKind, [&] { writer.WriteBytes('text', AsBytes(text)); });
    });
}

// Style 0 is centred, and style 1 red and in bold Courier, without a size.
void WriteStyles(Writer writer)
{
    TTranslatorStylesTable sheet;
    // The order of the AddStyle calls gives the styles their numbers, to which 'styI' refers.
    sheet.AddStyle(std::make_unique<TTranslatorStyle>())->SetParagraphAlignment(kParagraphCenter);
    TTranslatorStyle* marked = sheet.AddStyle(std::make_unique<TTranslatorStyle>());
    marked->SetTextFont("Courier 10 BT", "Bold");
    marked->SetTextColor({255, 0, 0}, {}, B_SOLID_HIGH);
    sheet.Write(writer);
}

std::string StyledLetter(int32 runCount)
{
    return Written([&](Writer writer) {
        WriteStyles(writer);
        WriteSheet(writer, kWordKind, [&] {
            writer.WriteBytes('text', AsBytes("plain red"));
            for (const int32 id : {'pRns', 'cRns'}) {
                InChunk(writer, id, [&] {
                    // The count is written as given, but two runs follow whatever it says. A count
                    // of 1 therefore leaves a run over, and INT32_MAX promises runs that are not
                    // there.
                    writer.WriteInt32('arr#', runCount);
                    for (const int32 style : {0, 1})
                        InChunk(writer, 'sRun', [&] {
                            // Style 0 starts at 0 and style 1 at 6, just behind the six characters
                            // of "plain ".
                            writer.WriteInt32('rbeg', 6 * style), writer.WriteInt32('styI', style);
                        });
                });
            }
        });
    });
}

Translated Exported(const std::string& stream, uint32 type, const Preferences& settings = {})
{
    BMessage message = MessageOf(settings);
    // The input type is the word kind even when the stream holds a spreadsheet, so the stream
    // itself has to tell what it contains.
    return Convert(AddOn("TxtPorter"), kWordKind, stream, type, &message);
}

// The type, the alignment and the runs of the exported file, or the status of the failure. `overwritten`
// exports into a file that already has runs of its own.
std::string AttributesOf(const std::string& stream, uint32 type, const Preferences& settings = {},
                         bool overwritten = false)
{
    const TempDirectory directory;
    BFile file(directory / "out", B_READ_WRITE | B_CREATE_FILE);
    if (overwritten) {
        const ByteBuffer stale = BTextView::FlattenRunArray({{0, *be_plain_font, {}}});
        EXPECT_EQ(file.WriteAttr("styles", B_RAW_TYPE, stale), B_OK);
    }
    BMemoryIO source(AsBytes(stream));
    BMessage message = MessageOf(settings);
    if (const status_t status = AddOn("TxtPorter").Translate(source, {kWordKind}, &message, type, file))
        return std::to_string(status);

    std::string summary;
    std::string alignment;
    std::string styles;
    BNodeInfo(&file).GetType(&summary);
    // A missing "styles" attribute leaves its string empty and adds no runs to the summary. The
    // alignment must exist, since at(0) throws on an empty string; its first byte is enough for
    // the small values used here.
    file.ReadAttr("alignment", &alignment);
    file.ReadAttr("styles", &styles);
    summary += " " + std::to_string(alignment.at(0));
    for (const text_run& run : BTextView::UnflattenRunArray(AsBytes(styles))) {
        std::string face;
        run.font.GetFamilyAndStyle(nullptr, &face);
        summary += ", " + std::to_string(run.offset) + " " + face + " " + std::to_string(int(run.font.Size()))
                   + (run.color.red != 0 ? " red" : "");
    }
    return summary;
}

}  // namespace

TEST(TextExport, WritesTheMainTextInTheChosenCharacterSet)
{
    const std::string letter = Letter("é\1ж\n");
    // The line type asked for is a carriage return, yet the text keeps its line feeds. The byte 1
    // inside the text comes out as a line end too.
    EXPECT_EQ(Exported(letter, 'TEXT', {.line_type = kCarriageReturn}).output, "é\nж\n");
    // Latin-1 has a byte for é but none for ж, which becomes a question mark.
    EXPECT_EQ(Exported(letter, 'TEXT', {B_ISO1_CONVERSION}).output, "\xE9\n?\n");
    EXPECT_EQ(Exported(letter, 'TEXT', {21}).status, B_BAD_VALUE);

    // UTF-16 carries its mark, by which it reads back as it was written.
    const std::string utf16 = Exported(letter, 'TEXT', {B_UNICODE_CONVERSION}).output;
    // The literal needs its sv suffix, because a plain C string would end at the first zero byte.
    EXPECT_EQ(utf16, "\xFE\xFF\0\xE9\0\n\x04\x36\0\n"sv);
    const Translated reread = Convert(AddOn("TxtPorter"), 'TEXT', utf16, kWordKind);
    ASSERT_EQ(reread.status, B_OK);
    EXPECT_EQ(Exported(reread.output, 'TEXT').output, "é\nж\n");
}

TEST(TextExport, WritesCellsInTheirPlaces)
{
    // Row 1 and column 1 of row 0 are missing, so the export must fill them with an empty line and
    // a doubled separator. The last cell shows its value 3 and not its formula.
    const std::string sparse = Spreadsheet({{0, 0, "a"}, {0, 2, "b"}, {2, 0, "3", "=1+2"}});
    EXPECT_EQ(Exported(sparse, 'TABT', {.line_type = kCarriageReturnLineFeed}).output, "a\t\tb\r\n\r\n3\r\n");
    EXPECT_EQ(Exported(sparse, 'COMA', {.line_type = kCarriageReturn}).output, "a,,b\r\r3\r");
    // A spreadsheet exported as plain text is separated by commas, and an unknown line type falls
    // back to a line feed.
    EXPECT_EQ(Exported(sparse, 'TEXT', {.line_type = 7}).output, "a,,b\n\n3\n");
    EXPECT_EQ(Exported(Spreadsheet({{0, 0, "a"}, {0, 1, "3", "=1+2"}}, true), 'COMA').output, "a,=1+2\n");
}

TEST(TextExport, QuotesCellsThatHoldDelimitersLineEndsOrQuotes)
{
    const std::string sheet =
        Spreadsheet({{0, 0, "a,b"}, {0, 1, "5\"\t"}, {0, 2, "\"c"}, {0, 3, "d\r\n"}, {0, 4, "e f"}});
    EXPECT_EQ(Exported(sheet, 'COMA').output, "\"a,b\",\"5\"\"\t\",\"\"\"c\",\"d\r\n\",e f\n");
    // The comma in "a,b" needs no quotes here, as it is not the delimiter. A quote inside a cell
    // is doubled in both formats.
    EXPECT_EQ(Exported(sheet, 'TABT').output, "a,b\t\"5\"\"\t\"\t\"\"\"c\"\t\"d\r\n\"\te f\n");
}

// The output is handed on in pieces; cells, runs of separators and a long text must fall across their ends
// with no byte lost or moved.
TEST(TextExport, WritesEveryByteInOrderWhateverItsSize)
{
    constexpr int32 kRows = 3000;
    constexpr int32 kColumns = 6;
    std::vector<std::string> texts;
    // The cells keep c_str() pointers into these strings. Without the reservation the vector could
    // grow, move short strings and leave those pointers dangling.
    texts.reserve(kRows * kColumns);
    std::vector<Cell> cells;
    std::string expected;
    for (int32 row = 0, at = 0; row < kRows; row++) {
        for (int32 column = 0; column < kColumns; column++) {
            // Lengths run from 0 to 22, and the letter tells the column. In each seventh row the
            // texts end in a comma, so they have to be quoted.
            const std::string& text = texts.emplace_back(size_t((row + column) % 23), char('a' + column)) +=
                row % 7 ? "" : ",";
            cells.push_back({at, column, text.c_str()});
            expected += (column == 0 ? "" : ",") + (row % 7 ? text : "\"" + text + "\"");
        }
        // Rows 0, 500 and so on up to 2500 are followed by 69,999 empty ones, a long run of line
        // ends. The last row, 2999, has a gap of 1, so the expected text ends in a single line
        // end.
        const int32 gap = row % 500 == 0 ? 70000 : 1;
        expected.append(size_t(gap), '\n');
        at += gap;
    }
    EXPECT_EQ(Exported(Spreadsheet(cells), 'COMA').output, expected);

    const std::string longText(300000, 'x');
    const std::string stream = Written([&](Writer writer) {
        WriteSheet(writer, kSpreadsheetKind, [&] { WriteCells(writer, {{0, 3, "one"}}); });
        WriteSheet(writer, kWordKind, [&] { writer.WriteBytes('text', AsBytes(longText)); });
    });
    EXPECT_EQ(Exported(stream, 'TEXT').output, ",,,one\n" + std::string(69, '-') + "\n" + longText);
}

TEST(TextExport, RulesOffEachFurtherSheet)
{
    const std::string stream = Written([](Writer writer) {
        WriteSheet(writer, kSpreadsheetKind, [&] { WriteCells(writer, {{1, 0, "one"}}); });
        WriteSheet(writer, kWordKind, [&] { writer.WriteBytes('text', AsBytes("two")); });
    });
    EXPECT_EQ(Exported(stream, 'TEXT').output, "\none\n" + std::string(69, '-') + "\ntwo");
}

TEST(TextExport, RefusesPositionsThatAreNegativeOrAbsurd)
{
    // Together these rows would need 1000 * 10,000,000 separators, ten billion bytes, although
    // their row numbers are small.
    std::vector<Cell> manyWideRows;
    for (int32 row = 0; row < 1000; row++)
        manyWideRows.push_back({row, 10'000'000, ""});
    const std::vector<Cell> cases[] = {
        {{-1, 0, ""}}, {{0, -1, ""}}, {{INT32_MAX, 0, ""}}, {{0, INT32_MAX, ""}}, manyWideRows};
    for (const std::vector<Cell>& cells : cases)
        EXPECT_EQ(Exported(Spreadsheet(cells), 'COMA').status, B_ERROR)
            << cells[0].row << " " << cells[0].column;

    // The row gives 1,048,575 line ends and the column 16,383 commas; the letter and the final
    // line end add two bytes.
    EXPECT_EQ(Exported(Spreadsheet({{1'048'575, 16'383, "z"}}), 'COMA').output.size(), 1'048'576U + 16'384U);
}

TEST(TextExport, HalfADocumentIsAFailure)
{
    const std::string letter = Letter("all of the text");
    // The full length is left out of the loop, since that stream is complete and has to succeed.
    for (size_t size = 29; size < letter.size(); size++)
        EXPECT_EQ(Exported(letter.substr(0, size), 'TEXT').status, B_ERROR) << size;
}

TEST(TextExport, AFileGetsItsTypeAndFormatting)
{
    EXPECT_EQ(AttributesOf(StyledLetter(2), 'TEXT'), "text/plain 2, 0 Regular 12, 6 Bold 12 red");
    // With a count of 1 the second run is not read, so the red text loses its formatting.
    EXPECT_EQ(AttributesOf(StyledLetter(1), 'TEXT'), "text/plain 2, 0 Regular 12");
    // Switching styles off, or choosing Latin-1 as in the next case, drops the runs and resets the
    // alignment, but the type is still set.
    EXPECT_EQ(AttributesOf(StyledLetter(2), 'TEXT', {.use_styles = false}), "text/plain 0");
    EXPECT_EQ(AttributesOf(StyledLetter(2), 'TEXT', {B_ISO1_CONVERSION}), "text/plain 0");
    EXPECT_EQ(AttributesOf(StyledLetter(INT32_MAX), 'TEXT'), "-1");
    EXPECT_EQ(AttributesOf(StyledLetter(-1), 'TEXT'), "-1");

    const auto styledCells = [](int32 count) {
        return Written([&](Writer writer) {
            WriteStyles(writer);
            // The styled cells all share row 0 and column 1, so their texts follow one another
            // without separators: one delimiter, then "red" as often as asked.
            std::vector<Cell> cells(count, {0, 1, "red", nullptr, 1});
            cells.push_back({1, 0, "plain"});
            WriteSheet(writer, kSpreadsheetKind, [&] { WriteCells(writer, cells); });
        });
    };
    // The tab is byte 0, "red" covers 1 to 3 and the line end is byte 4, so the plain cell starts
    // at 5.
    EXPECT_EQ(AttributesOf(styledCells(1), 'TABT'),
              "text/tab-separated-values 0, 1 Bold 10 red, 5 Regular 12");
    // More runs than any file system has room for cost the attribute, not the export.
    EXPECT_EQ(AttributesOf(styledCells(5000), 'COMA'), "text/plain 0");
    EXPECT_EQ(AttributesOf(styledCells(5000), 'COMA', {}, true), "text/plain 0");

    // Larger than the block of 4 KiB in which ext4 keeps a file's attributes: where the runs find room they
    // keep their fonts, and where they find none a stale attribute still goes.
    std::string manyRuns = "text/plain 0";
    // Run n starts at 1 + 3 * n, behind the one comma. After 300 cells the line end is byte 901,
    // which puts the plain cell at 902.
    for (int32 cell = 0; cell < 300; cell++)
        manyRuns += ", " + std::to_string(1 + 3 * cell) + " Bold 10 red";
    manyRuns += ", 902 Regular 12";
    for (const std::string& folder :
         {std::filesystem::temp_directory_path().string(), std::string("/dev/shm")}) {
        if (!std::filesystem::is_directory(folder))
            continue;
        // The variable decides where the temporary directory is made, and so which file system has
        // to hold the attributes.
        const ScopedVariable temporary("TMPDIR", folder);
        const std::string found = AttributesOf(styledCells(300), 'COMA', {}, true);
        // Either outcome is right, depending on the file system, but nothing between them: neither
        // a shortened list nor the stale run at offset 0.
        EXPECT_TRUE(found == "text/plain 0" || found == manyRuns) << folder << ": " << found.substr(0, 80);
    }
}

TEST(TextExport, ReportsFailingStreamsAndRunsOnTwoThreads)
{
    for (const std::string& stream : {StyledLetter(2), Spreadsheet({{1, 1, "a"}, {2, 0, "b"}})}) {
        ExpectSameOnTwoThreads(AddOn("TxtPorter"), kWordKind, stream, 'COMA');
        ExpectStreamFailuresAreReported(AddOn("TxtPorter"), kWordKind, stream, 'COMA');
    }
}
