/*
 * Runs the RTF add-on both ways, from RTF text to a WORD stream and back, and checks what it
 * recognises, what it writes and how it fails. Conversions go through Converted(), which leaves
 * the output type at 0 and lets the input type pick the direction. Feeding one result into the
 * next call gives the round trips. Expected values are fragments of RTF or of the text that
 * DumpStream() makes of a stream.
 */
#include "platform/storage/File.h"
#include "platform/storage/NodeInfo.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StreamNotation.h"
#include "tests/support/Translation.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

namespace {

std::string Letter()
{
    return ReadFile(SourcePath("examples/letter.rtf"));
}

std::string Converted(uint32 inType, std::string_view input)
{
    // A failed conversion is recorded but does not stop the test, so callers still get whatever
    // output there was.
    const Translated result = Convert(AddOn("RtfPorter"), inType, input, 0);
    EXPECT_EQ(result.status, B_OK);
    return result.output;
}

}  // namespace

TEST(RtfPorter, IdentifiesRTFAndWordProcessingStreams)
{
    // With a hint, the expected name is the hint's own. The hint also gets a SPRD stream accepted
    // that is refused without one.
    const translation_format hint = {'TEXT', 'WORD', 0.25F, 1, "text/x-hint", "Hint"};
    const struct {
        std::string input;
        const translation_format* hint;
        uint32 outType;
        const char* name;  // null: not taken
    } cases[] = {
        {"{\\rtf1\\ansi", nullptr, 0, "Rich Text Format (RTF)"},
        {"{\\rtf", &hint, 'WORD', "Hint"},
        {"{\\rtf1}", nullptr, 'XLS5', nullptr},
        {"{\\RTF1}", &hint, 0, nullptr},
        {" {\\rtf1}", nullptr, 0, nullptr},
        {"{\\rt", nullptr, 0, nullptr},
        {BuildStream('WORD', ""), nullptr, 'RTF ', "Vesk Tallyworks WP stream"},
        {BuildStream('SPRD', ""), nullptr, 0, nullptr},
        {BuildStream('SPRD', ""), &hint, 0, "Hint"},
    };
    for (const auto& [input, format, outType, name] : cases) {
        SCOPED_TRACE(input);
        BMemoryIO source(AsBytes(input));
        // Quality starts above zero so that a refusal passes only if Identify() resets it; an
        // untouched info would fail the check below.
        translator_info info = {.quality = 1};
        EXPECT_EQ(AddOn("RtfPorter").Identify(source, format, nullptr, info, outType),
                  name ? B_OK : B_NO_TRANSLATOR);
        EXPECT_EQ(info.name, name ? name : "");
        EXPECT_EQ(info.quality > 0, name != nullptr);
    }
}

TEST(RtfPorter, TheInputTypeAloneChoosesTheDirection)
{
    const BTranslator& addOn = AddOn("RtfPorter");
    // The output type asked for is RTF, yet RTF text comes out as a stream. In the last case RTF
    // text declared as WORD is an error, not a reason to switch direction.
    EXPECT_THAT(DumpStream(Convert(addOn, 'TEXT', "{\\rtf1 Hi}", 'RTF ').output), HasSubstr("text=\"Hi\""));
    EXPECT_EQ(Convert(addOn, 'SPRD', BuildStream('SPRD', ""), 'RTF ').status, B_NO_TRANSLATOR);
    EXPECT_EQ(Convert(addOn, 'WORD', "{\\rtf1 Hi}", 'RTF ').status, B_ERROR);
}

TEST(RtfPorter, AWrittenFileGetsItsType)
{
    const TempDirectory folder;
    const std::string stream = BuildStream('WORD', "");
    BMemoryIO source(AsBytes(stream));
    BFile file(folder / "out", B_READ_WRITE | B_CREATE_FILE);
    ASSERT_EQ(AddOn("RtfPorter").Translate(source, {'WORD'}, nullptr, 'RTF ', file), B_OK);
    std::string type;
    // The type is read from the same open file that Translate() wrote to, so it was set during the
    // translation.
    BNodeInfo(&file).GetType(&type);
    EXPECT_EQ(type, "text/rtf");
}

TEST(RtfPorter, WhatItWritesItReadsBackUnchanged)
{
    const std::string once = Converted('WORD', Converted('RTF ', Letter()));
    EXPECT_THAT(once, HasSubstr("Ji\\u345?\\'ed Dvo\\u345?\\'e1k"));
    EXPECT_EQ(Converted('WORD', Converted('RTF ', once)), once);
}

// One paragraph reaches each writer as one, with the properties in force at its end.
TEST(RtfPorter, AParagraphIsWrittenWithThePropertiesAtItsEnd)
{
    // The paragraph starts centred, and \pard\qr after the line break makes it right-aligned
    // before the single \par ends it.
    const std::string stream = Converted('RTF ', R"({\rtf1 \pard\qc First\line\pard\qr second\par})");
    EXPECT_THAT(Converted('WORD', stream),
                HasSubstr("\n\\pard\\qr\\li0\\fi0\\ri0{\\plain First\\line second\\par}\n}"));

    const Translated doc = Convert(AddOn("DocPorter"), 'WORD', stream, 'MSWD');
    ASSERT_EQ(doc.status, B_OK);
    const std::string read = DumpStream(Convert(AddOn("DocPorter"), 'MSWD', doc.output, 'WORD').output);
    // The run covers 13 characters: "First" is 5, the line break 1, "second" 6 and the newline 1.
    // A second run or paragraph entry would mean the text was split at \line.
    EXPECT_THAT(read, HasSubstr(R"(text="First\x01second\n" col#=1 pRns{arr#=1 sRun{rbeg=0 rend=13 )"));
    EXPECT_THAT(read, HasSubstr("PAlg{valu=2}"));
    EXPECT_THAT(read, Not(HasSubstr("PAlg{valu=1}")));
}

TEST(RtfPorter, ReportsFailingStreams)
{
    const std::string small = R"({\rtf1{\header top}\qc a{\b b}})";
    ExpectStreamFailuresAreReported(AddOn("RtfPorter"), 'RTF ', small, 'WORD');
    // The reverse direction needs a stream as input, so the same small text is converted first.
    ExpectStreamFailuresAreReported(AddOn("RtfPorter"), 'WORD', Converted('RTF ', small), 'RTF ');
    // Long enough to be written in several pieces.
    ExpectStreamFailuresAreReported(AddOn("RtfPorter"), 'WORD', Converted('RTF ', std::string(200000, 'x')),
                                    'RTF ');
}

TEST(RtfPorter, TranslatesOnTwoThreadsAtOnce)
{
    ExpectSameOnTwoThreads(AddOn("RtfPorter"), 'RTF ', Letter(), 'WORD');
    // The stream is made before the threads start, so what runs in parallel is the writing of RTF.
    ExpectSameOnTwoThreads(AddOn("RtfPorter"), 'WORD', Converted('RTF ', Letter()), 'RTF ');
}
