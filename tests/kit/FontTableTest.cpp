/*
 * Checks which installed font a table picks for a requested name, family code and character set,
 * and which byte strings pass as UTF-8. An id from FindBestMatch is turned into an index and the
 * index into an entry of the font list; the tests compare that entry's name, not the id itself.
 * The expectations lean on the installed fonts, so a change to that set changes the answers here.
 */
#include "kit/font/FontTable.h"

#include "kit/font/UTF8.h"
#include "platform/interface/Font.h"

#include <gtest/gtest.h>

TEST(FontTable, MatchesByNameThenFamilyThenMetricsThenCharacterSetThenClass)
{
    // The first rows pair a known name with a family code and character set that point elsewhere,
    // to show that the name wins. Times New Roman gives Dutch801 despite kSwissFamily and
    // Shift-JIS, while MS Mincho with kRomanFamily gives Kana Gothic, because the character set
    // goes before the class.
    const struct {
        const char* name;
        int32 familyCode;
        int32 charSet;
        const char* match;
    } cases[] = {
        {"Courier 10 BT Bold Italic", kSwissFamily, kShiftJISCharSet, "Courier 10 BT Bold Italic"},
        {"Dutch801 Rm BT", kSwissFamily, kShiftJISCharSet, "Dutch801 Rm BT Regular"},
        {"MS Mincho", kRomanFamily, kShiftJISCharSet, "Kana Gothic Regular"},
        {"Times New Roman", kSwissFamily, kShiftJISCharSet, "Dutch801 Rm BT Regular"},
        {"Times", kRomanFamily, 204, "Dutch801 Rm BT Regular"},
        {"Courier", kModernFamily, 0, "Courier 10 BT Regular"},
        {"Zapf", kScriptFamily, 0, "Dutch801 Rm BT Regular"},
        {"Curlz", kDecorFamily, 0, "Swis721 BT Regular"},
        {"", 9, 0, "Swis721 BT Regular"},
        {"", -1, 0, "Swis721 BT Regular"},
    };
    const TFontTable table;
    const auto nameOf = [&](uint32 id) { return table.BeFonts()[table.GetBeFontIndex(id)].GetFontName(); };
    for (const auto& [name, familyCode, charSet, match] : cases)
        EXPECT_EQ(nameOf(table.FindBestMatch(name, familyCode, charSet)), match) << name;

    // An id the table does not know still gives a usable index, that of Swis721 BT Regular, yet
    // its character set is 0.
    EXPECT_EQ(nameOf(12345), "Swis721 BT Regular");
    EXPECT_EQ(table.GetBeFontCharSet(table.FindBestMatch("Kana Gothic", 0, 0)), kShiftJISCharSet);
    EXPECT_EQ(table.GetBeFontCharSet(12345), 0);
}

// Matching asks the platform name by name until the list of installed fonts is made, when it is asked for or
// once matching has asked enough. The answers must not tell which way they were found.
TEST(FontTable, MatchesAlikeWithAndWithoutTheList)
{
    std::vector<std::string> names = {
        "",
        " ",
        "Swis721",
        "Swis721 BT ",
        " Swis721 BT",
        "Swis721 BT Oblique",
        "Swis721 BT  Bold",
        "Courier 10",
        "Courier 10 BT Bold",
        "Kana Gothic",
        "Times New Roman",
        "MS Mincho",
        "Zapf",
        std::string(300, ' ') + "Swis721 BT",  // more blanks than matching asks about before it lists
    };
    for (int32 i = 0; i < count_font_families(); i++) {
        std::string family;
        ASSERT_EQ(get_font_family(i, &family), B_OK);
        names.push_back(family);
    }
    const TFontTable listed;
    for (const TFontBE& font : listed.BeFonts())
        names.push_back(font.GetFontName());

    const TFontTable shared;  // lists part of the way through
    for (const std::string& name : names) {
        for (const int32 familyCode : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 9}) {
            for (const int32 charSet : {0, kShiftJISCharSet, 204}) {
                const uint32 match = listed.FindBestMatch(name, familyCode, charSet);
                // A new table has no earlier questions behind it, unlike the shared one, whose
                // state carries over.
                EXPECT_EQ(TFontTable().FindBestMatch(name, familyCode, charSet), match)
                    << name << " " << familyCode << " " << charSet;
                EXPECT_EQ(shared.FindBestMatch(name, familyCode, charSet), match)
                    << name << " " << familyCode << " " << charSet;
            }
        }
    }
}

TEST(UTF8, ChecksOnlyTheShapeOfSequences)
{
    // C0 80 is an overlong form, yet it passes: a lead byte with the right number of continuation
    // bytes is enough.
    for (const char* legal : {"", "a\xC3\xA9", "\xF0\x9F\x98\x80", "\xC0\x80"})
        EXPECT_TRUE(UTF8IsLegal(legal)) << legal;
    // In turn: a lead byte alone, a continuation byte alone, a three-byte sequence cut short by a
    // letter, and one continuation byte too many.
    for (const char* illegal : {"\xC3", "\xA9", "\xE2\x82z", "a\xC3\xA9\xA9"})
        EXPECT_FALSE(UTF8IsLegal(illegal)) << illegal;
    EXPECT_EQ(GetStringCharCount("aé😀"), 3);
}
