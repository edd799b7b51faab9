/*
 * Drives the DocPorter add-on through its public calls: identification, configuration and
 * translation between Word files and text streams. Document builds a small Word file and Stream
 * its import, which together supply the input for both directions. The tests look at statuses,
 * types and agreement between calls, and leave the converted content aside.
 */
#include "Imported.h"
#include "platform/app/Invoker.h"
#include "platform/storage/File.h"
#include "platform/storage/NodeInfo.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StreamNotation.h"
#include "tests/support/Translation.h"

#include <gtest/gtest.h>

namespace {

const BTranslator& DocPorter()
{
    return AddOn("DocPorter");
}

std::string Document()
{
    WordFile file = {{{u"bold", kBoldOn}, {u"\2", kSpecial}, {u"\r"}, {u"cell\a", "", kInTable}, {u"end\r"}}};
    // The note belongs to the character 4, which is the reference mark right behind the four
    // letters of "bold".
    file.AddNote(WordFile::kFootnotes, 4, {{u"note\r"}});
    return file.Build();
}

std::string Stream()
{
    return Convert(DocPorter(), 'MSWD', Document(), 'WORD').output;
}

TEST(DocPorter, IdentifiesWordFilesAndTextStreams)
{
    // No real format has this type, so finding it in an answer proves that the hint was handed
    // back.
    constexpr translation_format kHint = {'HINT', 0, 0.5F, 1, "", "hint"};
    const std::string document = Document();
    const std::string text = BuildStream('WORD', "");
    const std::string spreadsheet = BuildStream('SPRD', "");
    // This is a compound file without a Word document in it, which has to be refused even when a
    // hint is given.
    const std::string workbook(AsText(BuildCompoundFile({{"Workbook", {}}})));
    const struct {
        std::string_view input;
        const translation_format* hint;
        uint32 outType;
        uint32 type;  // 0 if refused
        float quality;
    } cases[] = {
        {document, nullptr, 0, 'MSWD', 0.9F}, {document, nullptr, 'MSWD', 'MSWD', 0.9F},
        {document, nullptr, 'TEXT', 0, 0},    {document, &kHint, 'WORD', 'HINT', 0.5F},
        {text, nullptr, 'MSWD', 'WORD', 1},   {text, nullptr, 'WORD', 0, 0},
        {spreadsheet, nullptr, 0, 0, 0},      {spreadsheet, &kHint, 0, 'HINT', 0.5F},
        {workbook, &kHint, 0, 0, 0},          {"", nullptr, 0, 0, 0},
    };
    for (const auto& [input, hint, outType, type, quality] : cases) {
        BMemoryIO source(AsBytes(input));
        // The odd quality is there to be overwritten: a refusal has to set it to 0.
        translator_info info = {.quality = 7};
        EXPECT_EQ(DocPorter().Identify(source, hint, nullptr, info, outType),
                  type != 0 ? B_OK : B_NO_TRANSLATOR);
        EXPECT_EQ(std::pair(info.type, info.quality), std::pair(type, quality));
    }
    BMemoryIO source(AsBytes(document));
    // Without an info structure to fill, even a proper Word file is refused.
    EXPECT_EQ(Identify(&source, nullptr, nullptr, nullptr, 0), B_NO_TRANSLATOR);
}

TEST(DocPorter, TheInputTypeAloneDecidesTheDirection)
{
    // Asking for 'TEXT' gives the same bytes as 'WORD', because an 'MSWD' input is imported
    // whatever the output type says.
    EXPECT_EQ(Convert(DocPorter(), 'MSWD', Document(), 'TEXT').output, Stream());
    const Translated other = Convert(DocPorter(), 'RTF ', Document(), 'WORD');
    // The bytes are a valid Word file, but the declared input type is unknown, so nothing may be
    // written.
    EXPECT_EQ(other.status, B_NO_TRANSLATOR);
    EXPECT_EQ(other.output, "");
}

TEST(DocPorter, StatesWhatItSupports)
{
    BMessage settings;
    // Both flags start with the opposite of the expected value, so a field missing from the
    // message makes the test fail.
    bool tables = false;
    bool graphics = true;
    ASSERT_EQ(DocPorter().GetConfigMessage(settings), B_OK);
    settings.FindBool("supports_tables", &tables);
    settings.FindBool("supports_graphics", &graphics);
    EXPECT_TRUE(tables);
    EXPECT_FALSE(graphics);
}

TEST(DocPorter, AnImportReportsProgress)
{
    struct Counter : BInvoker {
        using BInvoker::BInvoker;
        // The comma operator counts the call first and then returns B_OK.
        status_t Invoke(BMessage*) override { return count++, B_OK; }
        int count = 0;
    } counter(BMessage('prog'));
    BMessage extension;
    // The message stores an untyped pointer, so the cast to BInvoker has to come first: whoever
    // takes it out can only cast back to that base.
    extension.AddPointer("progress_invoker", static_cast<BInvoker*>(&counter));
    EXPECT_EQ(Convert(DocPorter(), 'MSWD', Document(), 'WORD', &extension).status, B_OK);
    EXPECT_GT(counter.count, 0);
}

TEST(DocPorter, AnExceptionEndsTheImportWithAStatus)
{
    struct Throwing : MemoryThroughCalls {
        // Fails at the first read with an exception instead of a status. It must not leave
        // Translate, which reports B_ERROR.
        int64 ReadAt(int64, void*, size_t) override { throw std::bad_alloc(); }
    } source;
    BMallocIO output;
    EXPECT_EQ(DocPorter().Translate(source, {'MSWD'}, nullptr, 'WORD', output), B_ERROR);
}

TEST(DocPorter, GivesAWrittenFileItsType)
{
    const TempDirectory directory;
    BFile file(directory / "letter", B_READ_WRITE | B_CREATE_FILE);
    const std::string stream = Stream();
    BMemoryIO source(AsBytes(stream));
    ASSERT_EQ(DocPorter().Translate(source, {'WORD'}, nullptr, 'MSWD', file), B_OK);
    std::string type;
    BNodeInfo(&file).GetType(&type);
    EXPECT_EQ(type, "application/msword");
    // Writing into a file must give the same bytes as writing into memory.
    EXPECT_EQ(ReadFile(directory / "letter"), Convert(DocPorter(), 'WORD', stream, 'MSWD').output);
}

TEST(DocPorter, ReportsFailingStreams)
{
    // The two directions read and write through different code, so each needs its own run.
    ExpectStreamFailuresAreReported(DocPorter(), 'MSWD', Document(), 'WORD');
    ExpectStreamFailuresAreReported(DocPorter(), 'WORD', Stream(), 'MSWD');
}

TEST(DocPorter, TranslatesOnTwoThreadsAtOnce)
{
    ExpectSameOnTwoThreads(DocPorter(), 'MSWD', Document(), 'WORD');
    ExpectSameOnTwoThreads(DocPorter(), 'WORD', Stream(), 'MSWD');
}

}  // namespace
