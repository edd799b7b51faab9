/*
 * Imports plain and delimited text through the TxtPorter add-on and compares the resulting block
 * stream in its printed notation. Imported feeds text from memory, while ImportedWithRuns first
 * stores the text in a file with style and alignment attributes and translates that file. Both
 * expect success, so the test for an unsupported conversion calls Convert directly.
 */
#include "Settings.h"
#include "platform/interface/TextView.h"
#include "platform/storage/File.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Translation.h"

#include <gmock/gmock.h>

using namespace std::literals;
using testing::HasSubstr;
using testing::Not;

namespace {

std::string Imported(uint32 type, std::string_view text, const Preferences& settings = {})
{
    BMessage message = MessageOf(settings);
    const Translated result = Convert(AddOn("TxtPorter"), type, text, 0, &message);
    EXPECT_EQ(result.status, B_OK);
    return DumpStream(result.output);
}

// The import of a centred file with runs at these offsets.
std::string ImportedWithRuns(uint32 type, std::string_view text, const std::vector<int32>& offsets,
                             const Preferences& settings = {})
{
    const TempDirectory directory;
    WriteFile(directory / "note", text);
    BFile file(directory / "note", B_READ_ONLY);
    text_run_array runs;
    // A run gets nothing but its offset, so font and colour keep their defaults and the cases are
    // about positions alone.
    for (const int32 offset : offsets)
        runs.push_back({offset});
    EXPECT_EQ(file.WriteAttr("styles", B_RAW_TYPE, BTextView::FlattenRunArray(runs)), B_OK);
    // This is the number 2 in little-endian order, the value for centred text; the sv suffix keeps
    // its zero bytes.
    EXPECT_EQ(file.WriteAttr("alignment", B_INT32_TYPE, AsBytes("\2\0\0\0"sv)), B_OK);

    BMessage message = MessageOf(settings);
    BMallocIO stream;
    EXPECT_EQ(AddOn("TxtPorter").Translate(file, {type}, &message, 0, stream), B_OK);
    return DumpStream(AsText(stream.Buffer()));
}

}  // namespace

TEST(TextImport, AnEmptyInputGivesAnEmptySheet)
{
    EXPECT_EQ(Imported('TEXT', ""), ".sty{prpA{arr#=0} styA{arr#=0}} .sht{kind=WORD main{kind=WORD}}");
}

TEST(TextImport, TextArrivesAsCleanUTF8)
{
    // The expected texts are raw strings, because the dump prints a line end as a backslash and an
    // n. Control bytes, the zero byte included, turn into spaces, whereas tabs and form feeds
    // survive. With a UTF-16 conversion chosen, a little-endian mark still sets the byte order.
    const struct {
        std::string_view input;
        std::string text;
        int32 conversion = kAutomaticConversion;
    } cases[] = {
        {"a\r\nb\rc\r", R"(a\nb\nc\n)"},
        {"a\1\x1F\0\t\f"sv, R"(a   \t\x0C)"},
        {"café\r\n", R"(café\n)"},
        {"caf\xE9\r\n", R"(café\n)"},
        {"caf\x8E\r", R"(café\n)"},
        {"\xEF\xBB\xBFmark", "mark"},
        {"\xFE\xFF\0\xE9\0\r\0\n"sv, R"(é\n)"},
        {"\xFF\xFE\xE9\0\r\0\n\0"sv, R"(é\n)"},
        {"\xFF\xFE\xE9\0"sv, "é", B_UNICODE_CONVERSION},
        {"\xD6", "ж", B_KOI8R_CONVERSION},
    };
    for (const auto& [input, text, conversion] : cases)
        EXPECT_THAT(Imported('TEXT', input, {conversion}), HasSubstr("text=\"" + text + "\"}"));
}

TEST(TextImport, DelimitedTextBecomesCells)
{
    // Quotes have no meaning on import, so "a,b" is split into two cells that keep a quote each.
    // The empty row 1 gets no 'rDat', but the row after the last line end does, which makes eRow
    // 3.
    EXPECT_THAT(Imported('COMA', "1,2\n\n\"a,b\"\n"),
                HasSubstr(R"(.sht{kind=SPRD main{kind=SPRD data{sRow=0 sCol=0 eRow=3 eCol=1 )"
                          R"(rDat{.row=0 cell{.col=0 cTxt="1"} cell{.col=1 cTxt="2"}} )"
                          R"(rDat{.row=2 cell{.col=0 cTxt=""a"} cell{.col=1 cTxt="b""}} rDat{.row=3}}}})"));
    EXPECT_THAT(Imported('TABT', "a,b\t\tc"),
                HasSubstr(R"(eRow=0 eCol=2 rDat{.row=0 cell{.col=0 cTxt="a,b"} cell{.col=2 cTxt="c"}}})"));
}

TEST(TextImport, AnEditorsRunsFollowTheirText)
{
    // The é takes bytes 0 and 1 and CR LF bytes 2 and 3, so "two" starts at 4. Dropping the CR
    // moves that run to 3 and the end to 6. The paragraph run takes style 0, and the character
    // runs styles 1 and 2.
    const std::string dump = ImportedWithRuns('TEXT', "é\r\ntwo", {0, 4});
    EXPECT_THAT(dump, HasSubstr("PAlg{valu=1} TFon{beID="));
    EXPECT_THAT(dump, HasSubstr("pRns{arr#=1 sRun{rbeg=0 rend=6 styI=0}} "
                                "cRns{arr#=2 sRun{rbeg=0 rend=3 styI=1} sRun{rbeg=3 rend=6 styI=2}}"));
    // The run at 3 begins on the second comma and still reaches the cell "c" at 4. The cell "a"
    // lies before the first run and gets no style.
    EXPECT_THAT(ImportedWithRuns('COMA', "a,b,c", {2, 3}),
                HasSubstr(R"(cTxt="a"} cell{.col=1 cTxt="b" styI=1} cell{.col=2 cTxt="c" styI=2})"));

    EXPECT_THAT(ImportedWithRuns('TEXT', "text", {0}, {.conversion = 0}), Not(HasSubstr("sRun")));
    EXPECT_THAT(ImportedWithRuns('TEXT', "text", {0}, {.use_styles = false}), Not(HasSubstr("sRun")));
}

TEST(TextImport, WildRunsAreKeptInsideTheTextAndInOrder)
{
    // In these five bytes é covers 1 and 2. Thus -9 becomes 0, the offset 2 inside é moves to 3,
    // the 1 that comes after it is raised to 3, and INT32_MAX ends at 5.
    EXPECT_THAT(ImportedWithRuns('TEXT', "aébc", {-9, 2, 1, INT32_MAX}),
                HasSubstr("sRun{rbeg=0 rend=3 styI=1} sRun{rbeg=3 rend=3 styI=2} sRun{rbeg=3 rend=5 styI=3} "
                          "sRun{rbeg=5 rend=5 styI=4}"));
}

TEST(TextImport, AConversionThatThePlatformLacksFails)
{
    BMessage message = MessageOf({21});
    EXPECT_EQ(Convert(AddOn("TxtPorter"), 'TEXT', "text", 0, &message).status, B_BAD_VALUE);
}

TEST(TextImport, ReportsFailingStreamsAndRunsOnTwoThreads)
{
    // The plain and the delimited path both have to pass the checks on failures and threads.
    for (const uint32 type : {'TEXT', 'COMA'}) {
        ExpectSameOnTwoThreads(AddOn("TxtPorter"), type, "caf\xE9,1\r\n", 0);
        ExpectStreamFailuresAreReported(AddOn("TxtPorter"), type, "a,b\nc\n", 0);
    }
}
