/*
 * Checks how the TxtPorter add-on recognises its input: DetectConversion guesses a character set
 * from bytes, and Identify names a type with a quality. Identified wraps the second call and
 * reduces its answer to a pair that the tables of cases can compare. Most cases run on memory,
 * while the last test needs a file, since there the attributes change the verdict.
 */
#include "Settings.h"
#include "platform/storage/File.h"
#include "platform/storage/NodeInfo.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Streams.h"
#include "tests/support/Translation.h"

using namespace std::literals;

namespace {

using Found = std::pair<uint32, float>;
// Refusals must clear both the type and the quality, because the whole pair is compared.
constexpr Found kRefused = {0, 0};

Found Identified(BPositionIO& source, uint32 outType = 0, int32 conversion = kAutomaticConversion)
{
    BMessage settings = MessageOf({conversion});
    translator_info info;
    const status_t status = AddOn("TxtPorter").Identify(source, nullptr, &settings, info, outType);
    // Ties the status to the answer: a type goes with B_OK, and type 0 with B_NO_TRANSLATOR.
    EXPECT_EQ(status, info.type != 0 ? B_OK : B_NO_TRANSLATOR);
    return {info.type, info.quality};
}

}  // namespace

TEST(TextDetection, GuessesTheCharacterSet)
{
    // Longer than the steps in which the bytes are counted, so that what decides lies past the first.
    const std::string line(40, 'l');
    // For plain ASCII the line ends decide: CR LF gives 0 and a lone CR gives 10. Valid UTF-8
    // beyond ASCII outweighs them, while a sequence cut short, as in "caf\xC3", does not count as
    // UTF-8. A leading mark settles the matter whatever follows it.
    const std::pair<std::string, int32> cases[] = {
        {"", -3},
        {"plain\n", -3},
        {"dos\r\n", 0},
        {"mac\r", 10},
        {"caf\xC3\xA9\r\n", -3},
        {"\rcaf\xC3\xA9", -3},
        {"caf\xE9 \n", 0},
        {"caf\x8E\rmac", 10},
        {"caf\xC3", 0},
        {"\x80z", 0},
        {"\xEF\xBB\xBF\xE9\r", -3},
        {"\xFE\xFF", 15},
        {"\xFF\xFEz", B_UNICODE_LE_CONVERSION},
        {line + "\n" + line, -3},
        {line + "\r\n" + line, 0},
        {line + "\r" + line + "\r\n", 10},
        {line + "caf\xC3\xA9\r\n", -3},
        {line + "caf\xE9\n", 0},
    };
    for (const auto& [text, conversion] : cases)
        EXPECT_EQ(DetectConversion(text), conversion) << testing::PrintToString(text);
}

TEST(TextIdentify, TellsPlainFromDelimitedFromBinary)
{
    const std::string wide(100, 'w');
    const std::string binary = "\1\2\3 mostly not text\r\n";
    // Controls and delimiters over more than one of the steps in which they are counted.
    const std::string text(300, 't');
    // Makes 100 bytes with 40 commas, the same share as in the single line "a,b,c,d,e".
    std::string rows;
    for (int row = 0; row < 10; row++)
        rows += "a,b,c,d,e\n";
    const std::string sheet = Written([](TBlockStreamWriter&) {}, kSpreadsheetKind);
    // Three commas in a short line are still text, while four make it delimited. Asking for 'WORD'
    // turns delimited input back into text, and asking for 'SPRD' accepts a single tab. Forty
    // control bytes before 300 letters are refused, but twenty are not.
    const struct {
        std::string input;
        uint32 outType;
        Found found;
        // An explicit conversion lets the input with control bytes through that automatic
        // detection refuses.
        int32 conversion = kAutomaticConversion;
    } cases[] = {
        {"a,b,c,d\n", 0, {'TEXT', 0.5F}},
        {"a,b,c,d,e\n", 0, {'COMA', 0.6F}},
        {"a,b,c,d,e\n", 'WORD', {'TEXT', 0.5F}},
        {"a\tb\tc\td\te\tf\tg\th,\r\n", 0, {'TABT', 0.8F}},
        {"a\tb", 'SPRD', {'TABT', 0.01F}},
        {wide + "," + wide + ",\n", 'SPRD', {'COMA', 0.3F}},
        {"text", 'RTF ', kRefused},
        {binary, 0, kRefused},
        {binary, 0, {'TEXT', 0.5F}, B_SJIS_CONVERSION},
        {std::string(40, '\1') + text + "\r\n", 0, kRefused},
        {std::string(20, '\1') + text + "\r\n", 0, {'TEXT', 0.5F}},
        {rows, 0, {'COMA', 0.6F}},
        {rows, 'WORD', {'TEXT', 0.5F}},
        {"\xFF\xFEt\0\r\0\n\0"s, 0, {'TEXT', 0.5F}},
        {sheet, 'COMA', {'SPRD', 1}},
        {sheet, 'WORD', kRefused},
        {Written([](TBlockStreamWriter&) {}, 'TEXT'), 0, kRefused},
    };
    for (const auto& [input, outType, found, conversion] : cases) {
        BMemoryIO source(AsBytes(input));
        EXPECT_EQ(Identified(source, outType, conversion), found) << testing::PrintToString(input);
    }
}

TEST(TextIdentify, HeedsAFilesTypeAndStyles)
{
    const TempDirectory directory;
    WriteFile(directory / "note", "words\n");
    BFile file(directory / "note", B_READ_ONLY);
    // An empty "styles" attribute is enough to raise the quality from 0.5 to 0.6.
    ASSERT_EQ(file.WriteAttr("styles", B_RAW_TYPE, {}), B_OK);
    EXPECT_EQ(Identified(file), Found('TEXT', 0.6F));
    // The same words are refused once the file claims to be an image, so the type outweighs the
    // content.
    ASSERT_EQ(BNodeInfo(&file).SetType("image/png"), B_OK);
    EXPECT_EQ(Identified(file), kRefused);
}
