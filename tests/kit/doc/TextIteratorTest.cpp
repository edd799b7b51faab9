#include "kit/doc/TextIterator_WP.h"
#include "kit/doc/TranslatorDoc.h"

#include <gtest/gtest.h>

namespace {

struct Walk {
    std::string_view text;
    std::vector<int32> paragraphRuns;  // where each begins
    std::vector<int32> characterRuns;
    std::vector<int32> specials;
    int32 maxSize = 1024;
};

// Each run as its paragraph style, its character style and its text. Brackets show where paragraphs start and
// end, and a special character shows as its number.
std::string Runs(const Walk& walk)
{
    TTranslatorDoc doc;
    TTranslatorPart_WP part(doc);
    std::map<const void*, std::string> names = {{nullptr, ""}};
    for (char name = 'P'; const int32 begin : walk.paragraphRuns) {
        part.AddParagraphStyleRun(begin, begin, std::make_unique<TTranslatorStyle>());
        names[part.ParagraphStylePtr(part.ParagraphStyleRuns() - 1)] = name++;
    }
    for (char name = 'A'; const int32 begin : walk.characterRuns) {
        part.AddCharacterStyleRun(begin, begin, std::make_unique<TTranslatorStyle>());
        names[part.CharacterStylePtr(part.CharacterStyleRuns() - 1)] = name++;
    }
    part.AddText("");
    part.AddText(walk.text);
    for (char name = '0'; const int32 offset : walk.specials) {
        auto special = std::make_unique<TSpecialCharacter>();
        TSpecialCharacter& anchored = *special;
        part.AddSpecialCharacter(std::move(special));
        anchored.SetOffset(offset);
        names[&anchored] = name++;
    }

    std::string result;
    TTextIterator_WP runs(part);
    int32 position = 0;
    for (std::string_view run; !(run = runs.NextTextRun(walk.maxSize)).empty();
         position += int32(run.size())) {
        EXPECT_EQ(runs.RunStart(), position);
        result += runs.IsParStart() ? "[" : "|";
        result += names[runs.ParagraphStylePtr()] + names[runs.CharacterStylePtr()];
        result += runs.IsSpecialCharacter() ? names[runs.SpecialCharacter()] : std::string(run);
        result += runs.IsParEnd() ? "]" : "";
    }
    return result;
}

}  // namespace

TEST(TextIterator, SplitsAtLineFeedsStylesAndSpecialCharacters)
{
    // Each special character adds a '?' to the end of the text, wherever its offset points.
    const struct {
        Walk walk;
        const char* runs;
    } cases[] = {
        {{""}, ""},
        {{"ab\n\ncd"}, "[ab\n][\n][cd]"},
        {{"abcde", {}, {0, 2}}, "[Aab|Bcde]"},
        {{"abcde", {}, {2, 4}}, "[Aabcd|Be]"},
        {{"ab\ncd\n", {0, 3}}, "[Pab\n][Qcd\n]"},
        {{"abc", {}, {}, {3}}, "[abc|0]"},
        {{"a??b", {}, {0, 2}, {1, 2}}, "[Aa|A0|B1|Bb??]"},
        // Paragraph runs that begin inside a line wait for the next run, and do not delay those after them.
        {{"abc\nd\n", {0, 1, 2, 4}}, "[Pabc\n][Sd\n]"},
        // No character is split, however small the size.
        {{"ééé", {}, {}, {}, 5}, "[é|é|é]"},
        {{"ééé", {}, {}, {}, 8}, "[éé|é]"},
        {{"\x80\x80\x80\x80\x80\x80", {}, {}, {}, 5}, "[\x80\x80\x80\x80\x80|\x80]"},
        {{"abc", {}, {}, {}, 4}, ""},
        // Offsets outside the text, out of order or repeated.
        {{"abcd", {INT32_MAX, -1}, {INT32_MIN, 3, 1, INT32_MAX}}, "[QAabc|QCd]"},
        {{"abcd", {}, {}, {-5, 1, 1, 0, 3, INT32_MAX}}, "[a|1|c|4|??????]"},
    };
    for (const auto& [walk, runs] : cases)
        EXPECT_EQ(Runs(walk), runs);
}

TEST(TextIterator, ARunWithoutAStyleEndsTheChangesOfStyle)
{
    TTranslatorDoc doc;
    TTranslatorPart_WP part(doc);
    part.AddText("abc");
    part.AddCharacterStyleRun(0, 1, std::make_unique<TTranslatorStyle>());
    part.AddCharacterStyleRun(1, 2, {});
    part.AddCharacterStyleRun(2, 3, std::make_unique<TTranslatorStyle>());

    TTextIterator_WP runs(part);
    EXPECT_EQ(runs.NextTextRun(), "abc");
    EXPECT_EQ(runs.CharacterStylePtr(), part.CharacterStylePtr(0));
}
