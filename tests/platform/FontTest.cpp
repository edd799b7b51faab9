/*
 * Checks fonts, styled text runs, bitmap streams and the reading of font configurations. The font
 * tests depend on a fixed set of installed families and on the configuration's choices among them,
 * so their expected names change with that set. The flattening tests damage valid data in one
 * place and expect it to be refused as a whole. The last two tests cover the comparison of family
 * names: the key under which two names are one, and the configuration texts that may treat such
 * names differently.
 */
#include "platform/interface/FontConfigurationText.h"
#include "platform/interface/TextView.h"
#include "platform/translation/BitmapStream.h"

#include <thread>

#include <gmock/gmock.h>

using namespace std::literals;

namespace {

std::string NameOf(const BFont& font)
{
    std::string family;
    std::string style;
    font.GetFamilyAndStyle(&family, &style);
    return family + "/" + style;
}

}  // namespace

TEST(Font, ListsFamiliesByNameAndTheRegularFaceFirst)
{
    std::vector<std::string> names;
    std::string name;
    // The index runs until the first error, which marks the end of the list.
    for (int32 i = 0; get_font_family(i, &name) == B_OK; i++)
        names.push_back(name);
    // The styles go behind the families in the same list: the first four names are families in
    // alphabetical order, the last four the faces of one family.
    for (int32 i = 0; get_font_style("Swis721 BT", i, &name) == B_OK; i++)
        names.push_back(name);
    EXPECT_THAT(names, testing::ElementsAre("Courier 10 BT", "Dutch801 Rm BT", "Kana Gothic", "Swis721 BT",
                                            "Regular", "Bold", "Italic", "Bold Italic"));
    EXPECT_EQ(NameOf(*be_bold_font), "Swis721 BT/Bold");
}

TEST(Font, FallsBackOnWhatIsInstalled)
{
    BFont font;
    // A missing style in an installed family is no error; the regular face stands in for it.
    EXPECT_EQ(font.SetFamilyAndStyle("Dutch801 Rm BT", "Oblique"), B_OK);
    EXPECT_EQ(NameOf(font), "Dutch801 Rm BT/Regular");
    EXPECT_EQ(font.SetFamilyAndStyle("Absent", "Bold"), B_NAME_NOT_FOUND);
    // With an unknown family the call fails and the font keeps its family, but the style still
    // takes effect.
    EXPECT_EQ(NameOf(font), "Dutch801 Rm BT/Bold");
}

// The configuration is asked when a font is first needed, by whichever thread needs it.
TEST(Font, FindsTheConfigurationsChoicesOnAnyThread)
{
    const auto choices = [] {
        std::string summary = NameOf(*be_fixed_font) + " " + NameOf(*be_plain_font);
        // "none" remains where the lookup sets no family. Of these four names only "cursive" has a
        // choice; the name of an installed family isn't taken for a generic one.
        for (const char* generic : {"serif", "cursive", "fantasy", "Swis721 BT"}) {
            std::string family = "none";
            get_generic_font_family(generic, &family);
            summary += ", " + family;
        }
        return summary;
    };
    std::string other;
    std::thread thread([&] { other = choices(); });
    // Both threads may ask at the same time. The join has to come before `other` is read.
    const std::string own = choices();
    thread.join();
    EXPECT_EQ(own, other);
    EXPECT_EQ(own, "Courier 10 BT/Regular Swis721 BT/Regular, none, Dutch801 Rm BT, none, none");
}

TEST(Font, IdsNeverChangeSinceStreamsStoreThem)
{
    // The number is spelled out so that a change in how ids are made fails here; ids in streams
    // already stored would no longer match.
    EXPECT_EQ(be_plain_font->FamilyAndStyle(), 0x767C3CF9U);
}

TEST(RunArray, SurvivesFlatteningAndRefusesACountWithoutItsRuns)
{
    text_run run = {5, *be_fixed_font, {1, 2, 3, 4}};
    run.font.SetSize(18);
    ByteBuffer bytes = BTextView::FlattenRunArray({text_run(), run});

    const text_run_array runs = BTextView::UnflattenRunArray(bytes);
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(std::tuple(runs[1].offset, NameOf(runs[1].font), runs[1].font.Size(), runs[1].color),
              std::tuple(5, "Courier 10 BT/Regular", 18, run.color));

    // One byte less leaves the last run incomplete while the count still says two. The result is
    // empty and doesn't keep the first run, which is still whole.
    bytes.pop_back();
    EXPECT_TRUE(BTextView::UnflattenRunArray(bytes).empty());
}

TEST(BitmapStream, GivesABitmapOnlyIfItsHeaderFitsItsPixels)
{
    // The edges are inclusive, so this is 2 pixels by 1. At 4 bytes a pixel that makes 8 bytes per
    // row and 8 in all.
    const BBitmap bitmap(BRect(0, 0, 1, 0), B_RGB32);
    EXPECT_EQ(AsText(BBitmapStream(&bitmap).Buffer().first(32)),
              "bits\0\0\0\0\0\0\0\0\x3F\x80\0\0\0\0\0\0\0\0\0\x08\0\0\0\x08\0\0\0\x08"sv);
    EXPECT_TRUE(BBitmapStream(&bitmap).DetachBitmap());

    // The magic, the right edge, the bytes per row, the colour space and the size.
    for (const int64 offset : {0, 12, 23, 27, 31}) {
        // A new stream for each offset keeps the damage to one byte at a time. At offset 23, for
        // instance, the bytes per row change from 8 to 70, which no longer fits the pixels.
        BBitmapStream stream(&bitmap);
        stream.WriteAt(offset, "\x46", 1);
        EXPECT_FALSE(stream.DetachBitmap()) << offset;
    }
}

// Names that the configuration takes for one share a key; others do not.
TEST(FamilyKey, IgnoresCaseAndBlanksAsTheConfigurationDoes)
{
    // Blanks don't count wherever they stand, and folding can change the length: six letters match
    // seven in the second pair. Comparing letter by letter would therefore not do.
    const std::pair<std::string_view, std::string_view> same[] = {
        {"Liberation Sans", "LIBERATIONSANS"},
        {"Stra\u00DFe", "STRASSE"},  // a sharp s folds to two letters
        {"\u212Aelvin", "kelvin"},   // the Kelvin sign to a k
        {"\u0410\u0440\u0438\u0430\u043B", "\u0430\u0420\u0418\u0410\u041B"},  // Cyrillic
        {"\uFF2D\uFF33 \u660E\u671D", "\uFF4D\uFF53\u660E\u671D"},             // full-width letters
        {"Arial\0Black"sv, "Arial"},  // given to the configuration as a C string
    };
    for (const auto& [a, b] : same)
        EXPECT_EQ(FamilyKey(a), FamilyKey(b)) << a;
    // One name being the start of another isn't enough, and digits count.
    const std::pair<const char*, const char*> apart[] = {
        {"Arial", "Arial Black"},
        {"\u660E\u671D", "\u30B4\u30B7\u30C3\u30AF"},  // ideographs and kana have no case
        {"Font 1", "Font 2"},
    };
    for (const auto& [a, b] : apart)
        EXPECT_NE(FamilyKey(a), FamilyKey(b)) << a;
}

TEST(FontConfigurationText, FindsTheNamesAndWhatMayTellOthersApart)
{
    // The first flag turns false once a text may tell apart names that share a key: by testing for
    // part of a family, by building a family from the old one, or by an entity that can't be
    // resolved. The same partial test on a file name is harmless. The second flag is for relative
    // directories without a prefix or with "cwd". A relative include doesn't set it, because it is
    // resolved against the configuration's own folder.
    const struct {
        const char* text;
        bool namesAllAlike;
        bool usesWorkingDirectory;
    } cases[] = {
        {R"(<alias><family>A &amp; B</family><prefer><family>C</family></prefer></alias>)", true, false},
        {R"(<!-- <dir>old</dir> --><dir>/fonts</dir><dir>~/fonts</dir><include>conf.d</include>)", true,
         false},
        {R"(<match><test name="family" compare='contains'><string>Sans</string></test></match>)", false,
         false},
        {R"(<match><test name="file" compare="contains"><string>/x/</string></test></match>)", true, false},
        {R"(<match><edit name="family"><plus><name>family</name><string>X</string></plus></edit></match>)",
         false, false},
        {R"(<match><test name="family"><string>&custom;</string></test></match>)", false, false},
        {R"(<dir prefix="cwd">fonts</dir>)", true, true},
        {R"(<dir>fonts</dir>)", true, true},
        {R"(<cachedir>cache</cachedir>)", true, true},
        {R"(<dir prefix="xdg">fonts</dir><dir prefix="relative">fonts</dir>)", true, false},
    };
    for (const auto& [text, namesAllAlike, usesWorkingDirectory] : cases) {
        // Each text gets a new object, so no flag carries over from the case before.
        FontConfigurationText read;
        read.Add(text, {"/etc/fonts"}, "/home/u", "/home/u/.local/share", "/home/u/.config");
        EXPECT_EQ(read.namesAllAlike, namesAllAlike) << text;
        EXPECT_EQ(read.usesWorkingDirectory, usesWorkingDirectory) << text;
    }

    FontConfigurationText read;
    // The include is resolved against /etc/fonts and "~" against the home directory, and the
    // directory inside the comment is left out. Entities and character references are decoded, and
    // the text of a string element counts as a family too.
    read.Add(R"(<alias><family>A &amp; B</family></alias><!-- <dir>old</dir> --><dir>~/fonts</dir>
                <include>conf.d</include><string>Z&#x00DF;</string>)",
             {"/etc/fonts"}, "/home/u", "", "");
    EXPECT_THAT(read.families, testing::ElementsAre("A & B", "Z\u00DF"));
    EXPECT_THAT(read.paths, testing::ElementsAre("/etc/fonts/conf.d", "/home/u/fonts"));
}
