/*
 * Builds small Word files in memory, damages chosen bytes of their streams, converts them with the
 * DocPorter add-on and checks whether they are refused, answered with an alert or imported with
 * their text intact. A Damage changes the streams before BuildCompoundFile packs them, so the
 * container itself stays well formed. Import() gives the bare status and output, while Imported
 * lets a test look at text and styles. Further tests bound the work that a small file may ask for.
 */
#include "Imported.h"
#include "tests/support/Translation.h"

#include <functional>

#include <gmock/gmock.h>

namespace {

using Streams = std::vector<NamedStream>;
using Damage = std::function<void(Streams&)>;

constexpr size_t kStreamHeaderSize = 28;

// Offsets in the information block of a Word 97 file.
constexpr size_t Fc(size_t pair)
{
    return 154 + 8 * pair;
}

// A pair is a position of four bytes followed by a size of four: pair 33 has them at 154 + 264 =
// 418 and at 422.
constexpr size_t Lcb(size_t pair)
{
    return Fc(pair) + 4;
}

// The type of the value sets how many bytes are overwritten: a plain int four, a uint16 two. The
// lambda copies its captures, since it runs after this call has returned.
template <typename T>
Damage SetInFib(size_t offset, T value)
{
    return [=](Streams& streams) { StoreLE(&streams[0].bytes[offset], value); };
}

// The offset counts from the start of the pair's structure in the table stream. That start is read
// when the damage is applied, so a position changed earlier is the one followed.
template <typename T>
Damage SetInTable(size_t pair, size_t offset, T value)
{
    return [=](Streams& streams) {
        StoreLE(&streams[1].bytes[LoadLE<int32>(&streams[0].bytes[Fc(pair)]) + offset], value);
    };
}

WordFile Sample()
{
    WordFile file = {{{u"text", "4F4A 0000"}, {u"\2", kSpecial}, {u"\r"}}};
    file.fonts = {u"Font"};
    file.AddNote(WordFile::kFootnotes, 4, {{u"note\r"}});
    file.otherStories[WordFile::kHeaders] = {{u"\r"}};
    file.positionTables[11] = {0, 1};
    return file;
}

std::string Damaged(const Damage& damage, const WordFile& file = Sample())
{
    Streams streams = file.Streams();
    damage(streams);
    return std::string(AsText(BuildCompoundFile(streams)));
}

Translated Import(std::string_view file)
{
    return Convert(AddOn("DocPorter"), 'MSWD', file, 'WORD');
}

TEST(WordImportFile, RefusesWhatItCannotRead)
{
    // In a table of one piece, the tag is at byte 0, the size at 1, the two bounds at 5 and 9, and
    // the descriptor at 13 with the text position at 15. In pair 13 two bounds of four bytes come
    // first, so byte 8 starts a page number.
    const std::pair<const char*, Damage> cases[] = {
        {"no document stream", [](Streams& streams) { streams[0].path = "Other"; }},
        {"35 bytes", [](Streams& streams) { streams[0].bytes.assign(35, 0); }},
        {"half an information block", [](Streams& streams) { streams[0].bytes.resize(500); }},
        {"encrypted", SetInFib<uint16>(10, 0x0300)},
        {"the other table stream", SetInFib<uint16>(10, 0)},
        {"pieces outside", SetInFib(Lcb(33), -1)},
        {"an unknown part of the piece table", SetInTable<uint8>(33, 0, 3)},
        {"more pieces than bytes", SetInTable(33, 1, INT32_MAX)},
        {"a piece of negative length", SetInTable(33, 9, -1)},
        {"text outside", SetInTable(33, 15, 100000)},
        {"text before the stream", SetInTable(33, 15, INT32_MIN)},
        {"a page outside", SetInTable(13, 8, 1000)},
        {"notes outside", SetInFib(Fc(3), 100000)},
        {"headers outside", SetInFib(Fc(11), -8)},
        {"shapes outside", SetInFib(Lcb(40), 100000)},
        {"a note's text outside",
         [](Streams& streams) {
             // The piece is stretched to 100000 characters, so the note's end at 50000 lies within
             // the pieces' bounds but past the text that is there.
             SetInTable(33, 9, 100000)(streams);
             SetInTable(3, 4, 50000)(streams);
         }},
    };
    for (const auto& [what, damage] : cases) {
        const Translated result = Import(Damaged(damage));
        EXPECT_EQ(result.status, 2) << what;
        EXPECT_EQ(result.output.size(), kStreamHeaderSize) << what;
    }

    const std::string whole = Sample().Build();
    EXPECT_EQ(Import(whole.substr(0, whole.size() - 600)).status, 2);
    EXPECT_EQ(Import("plain text").status, 2);
}

TEST(WordImportFile, AlertsAboutOldVersionsAndMisplacedProperties)
{
    const std::pair<const char*, Damage> cases[] = {
        {"Unsupported File Format Version", SetInFib<uint16>(2, 100)},
        {"Bad Document Properties", SetInFib(Lcb(31), 100000)},
    };
    for (const auto& [alert, damage] : cases) {
        // Reading the captured output also ends the capture, which must happen before the next
        // round starts another.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Import(Damaged(damage)).status, '_CNC');
        EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr(alert));
    }
}

TEST(WordImportFile, KeepsTheTextWhenOnlyFormattingIsDamaged)
{
    const std::string paragraph = "kind=Para APLY=\"Normal\"";
    const std::string font = R"(kind=Basi TFon{name="Font" styl=""})";
    const std::string noFont = R"(kind=Basi TFon{name="Default" styl=""})";
    // Pair 1 is the style sheet, 12 and 13 lead to the pages of character and paragraph
    // formatting, and 15 is the fonts. Losing one kind of formatting must not take the other with
    // it.
    const struct {
        Damage damage;
        std::string paragraphStyle;
        std::string characterStyle;
    } cases[] = {
        {SetInFib(Lcb(1), 100000), "none", font},
        {SetInTable<uint16>(1, 0, 0xFFFF), "none", font},
        {SetInTable<uint16>(1, 2, 0xFFFF), paragraph, font},
        {SetInFib(Lcb(13), 100000), "none", font},
        {SetInFib(Fc(12), -1), paragraph, "none"},
        {SetInFib(Lcb(15), 100000), paragraph, noFont},
        {SetInTable<uint16>(15, 2, 1), paragraph, noFont},
    };
    for (const auto& [damage, paragraphStyle, characterStyle] : cases) {
        const Imported document(Damaged(damage));
        EXPECT_THAT(std::string(document.Body().Text()), testing::StartsWith("text"));
        EXPECT_EQ(document.ParagraphStyleAt(0), paragraphStyle);
        EXPECT_EQ(document.CharacterStyleAt(0), characterStyle);
    }
}

TEST(WordImportFile, WithoutAPieceTableTheTextIsOneUnmodifiedPiece)
{
    const WordFile file = {{{u"a\a", "", "18 01"}, {u"b\r"}}, 104};
    // Lcb() does not serve for this version, whose pairs start at 0x58: the size of pair 33 is at
    // 88 + 264 + 4 = 356.
    EXPECT_EQ(Outline(&Imported(Damaged(SetInFib(0x58 + 8 * 33 + 4, 0), file)).Body()), "[a]b");
}

TEST(WordImportFile, PrefersTheRootStorageToAnEmbeddedDocument)
{
    Streams streams = WordFile{{{u"inner\r"}}}.Streams();
    for (NamedStream& stream : streams)
        stream.path = "ObjectPool/" + stream.path;
    EXPECT_EQ(Imported(AsText(BuildCompoundFile(streams))).Body().Text(), "inner");

    streams.insert(streams.end(), {{"a", {}}, {"b", {}}});
    // The outer document's streams come last in the list, so they cannot be chosen merely for
    // being found first.
    std::ranges::copy(WordFile{{{u"outer\r"}}}.Streams(), std::back_inserter(streams));
    EXPECT_EQ(Imported(AsText(BuildCompoundFile(streams))).Body().Text(), "outer");
}

TEST(WordImportFile, FindsItsStreamsInAnyCase)
{
    Streams streams = WordFile{{{u"upper\r"}}}.Streams();
    for (NamedStream& stream : streams)
        std::ranges::transform(stream.path, stream.path.begin(),
                               [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    EXPECT_EQ(Imported(AsText(BuildCompoundFile(streams))).Body().Text(), "upper");
}

TEST(WordImportFile, RefusesASmallFileThatAsksForEndlessWork)
{
    // The pieces share one stretch of 10000 characters: three of them make 30000, which is
    // accepted, and a thousand make ten million.
    WordFile repeated = {{{std::u16string(10000, u'a')}}};
    repeated.pieces.assign(3, {0, 10000});
    EXPECT_EQ(Import(repeated.Build()).status, B_OK);
    repeated.pieces.assign(1000, {0, 10000});
    EXPECT_EQ(Import(repeated.Build()).status, 2);

    WordFile cells = {{{std::u16string(10000, u'\a'), "", kInTable}}};
    cells.pieces.assign(20, {0, 10000});
    EXPECT_EQ(Import(cells.Build()).status, 2);

    WordFile modified;
    // The sizes differ so that each character is a run of its own. The modifier's 30000 bytes then
    // apply to 1000 runs, 30 million bytes in all.
    for (int size = 1000; size < 2000; size++)
        modified.body.push_back({u"a", "434A" + std::to_string(size)});
    modified.pieceSprms = {std::string(60000, '0')};
    modified.pieces = {{0, 1000, 1}};
    EXPECT_EQ(Import(modified.Build()).status, 2);

    // Few sprms, which make many properties.
    WordFile tabbed;
    for (int indent = 1000; indent < 2000; indent++)
        tabbed.body.push_back({u"\r", "", "1184" + std::to_string(indent)});
    // The operand has 0xFE = 254 bytes: no tabs removed, 0x54 = 84 added, with three bytes for
    // each, so 2 + 3 * 84. Six such sprms state 504 tabs for each of 1000 paragraphs.
    const std::string tabs = "0DC6 FE 00 54" + std::string(2 * 252, '0');
    tabbed.pieceSprms = {tabs + tabs + tabs + tabs + tabs + tabs};
    tabbed.pieces = {{0, 1000, 1}};
    EXPECT_EQ(Import(tabbed.Build()).status, 2);
}

TEST(WordImportFile, AcceptsALongModifierOverManyDistinctRuns)
{
    constexpr int32 kRuns = 30000;

    // Formatted as a whole and saved fast, after revision marks had made every character a run unlike the
    // others. The modifier sets indents, spacing, tabs, numbering with its revision, and borders.
    WordFile revised = {.is16 = false};
    for (int32 i = 0; i < kRuns; i++)
        revised.body.push_back({u"a", "0108 01 0448 0100 0568" + std::to_string(10000000 + i)});
    // The group takes 256 bytes, so 30000 runs come to 7,680,000, about a quarter of the 30
    // million refused above.
    revised.pieceSprms = {"0F84 A005 1184 98FE 14A4 7800 0DC6 0B 00 03 D002 A005 7008 000000 3EC6 54"
                          + std::string(2 * 84, '0') + "45C6 80" + std::string(2 * 128, '0')
                          + "2464 04010001 2664 04010001"};
    revised.pieces = {{0, kRuns, 1}};
    EXPECT_EQ(Import(revised.Build()).status, B_OK);
}

}  // namespace
