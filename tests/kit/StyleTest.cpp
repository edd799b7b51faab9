/*
 * Exercises a style's property list and the sheet that numbers styles and pools their properties.
 * Many expectations compare a text dump of the blocks written, so the order and form of properties
 * matter as much as their values. Transfer passes a sheet through a stream into another one, which
 * tests writing and reading together. Writing a sheet closes it to new styles, so tests fill a
 * sheet before they dump or transfer it.
 */
#include "kit/style/TranslatorStylesTable.h"
#include "platform/interface/Font.h"
#include "tests/support/Streams.h"
#include "tests/support/Translation.h"

namespace {

constexpr rgb_color kRed = {255, 0, 0, 255};
constexpr pattern kStripes = {{1, 2, 3, 4, 5, 6, 7, 8}};

using Edit = std::function<void(TTranslatorStyle&)>;

TTranslatorStyle Styled(const Edit& edit)
{
    TTranslatorStyle style;
    edit(style);
    return style;
}

TTranslatorStyle* Add(TTranslatorStylesTable& sheet, const Edit& edit)
{
    return sheet.AddStyle(std::make_unique<TTranslatorStyle>(Styled(edit)));
}

// Takes the object by non-const reference because writing can change it: a dumped sheet takes no
// more styles, and a pooled style dumps as its bare index once its sheet is written.
template <typename Writable>
std::string Dump(Writable& object)
{
    return DumpStream(Written([&](TBlockStreamWriter& writer) { object.Write(writer); }));
}

void Transfer(TTranslatorStylesTable& from, TTranslatorStylesTable& to)
{
    OpenedStream in(Written([&](TBlockStreamWriter& writer) { from.Write(writer); }));
    // The reader must step onto the sheet's chunk before Read can take its contents. A failed
    // ASSERT ends only this helper, not the test that called it.
    ASSERT_TRUE(in.reader.NextBlock(nullptr));
    ASSERT_EQ(to.Read(in.reader), B_OK);
}

std::string FontOf(const TTranslatorStyle& style)
{
    std::string family;
    std::string face;
    const bool own = style.GetTextFont(family, face);
    return family + "/" + face + (own ? "" : " (not its own)");
}

}  // namespace

TEST(Style, StoresEachPropertyInItsForm)
{
    using S = TTranslatorStyle&;
    // In the dumps the first number counts the stored properties. A colour keeps only what its
    // pattern shows and what differs from the default: solid high black gives an empty valu, and
    // B_SOLID_LOW gives the pattern and low. The tab's character field holds the first two bytes
    // of its string, low byte first: é is C3 A9, so 0xA9C3 = 43459 and the exclamation mark is
    // dropped. The last row stores nothing.
    const std::pair<Edit, std::string> cases[] = {
        {[](S s) { s.SetTextFont(7); }, "1 TFon{beID=7}"},
        {[](S s) { s.SetTextFont("F", "Bold Italic"); },
         R"(3 TFon{name="F" styl="Bold Italic"} TFac{0=2 1=1} TFac{0=4 1=1})"},
        {[](S s) { s.SetTextAlignment(2, false); }, "1 VAln{valu=2}"},
        {[](S s) { s.SetTextColor(kOpaqueBlack, kRed, B_SOLID_HIGH); }, "1 TCol{valu{}}"},
        {[](S s) { s.SetPenColor(kOpaqueBlack, kRed, B_SOLID_LOW); },
         R"(1 PCol{valu{patt="\x00\x00\x00\x00\x00\x00\x00\x00" low ="\xFF\x00\x00\xFF"}})"},
        {[](S s) { s.SetBorderColor(3, kRed, kRed, B_SOLID_HIGH); },
         R"(1 BCol{indx=3 valu{high="\xFF\x00\x00\xFF"}})"},
        {[](S s) { s.SetDashPen(1, 2, "dots"); }, R"(1 PEN {kind=DASH name="dots" 2=1 3=2})"},
        {[](S s) { s.SetSpaceAfter(6, false); }, "1 SpaA{0=6 1=false}"},
        {[](S s) { s.SetParagraphLabel(5); }, "1 PLab{valu=5}"},
        {[](S s) { s.SetTab(36, 1, 2, "é!", ""); }, "1 PTab{0=36 1=1 2=2 3=43459}"},
        {[](S s) { s.SetBorderSize(0, 1), s.SetBorderDashPen(0, 1, 2, nullptr); }, "0"},
    };
    for (const auto& [edit, properties] : cases) {
        const TTranslatorStyle style = Styled(edit);
        EXPECT_EQ(Dump(style), "styl{prpA{arr#=" + properties + "}}");
    }
}

TEST(Style, GettersGiveTheirDefaultsAndThenTheFirstValue)
{
    TTranslatorStyle style;
    float size = 0;
    float spacing = 0;
    float indent = -1;
    bool flag = false;
    std::string_view format;
    // The chain reaches all five getters only while each returns false. Left indent and border
    // size share one variable, which must keep its -1, while the others fill in a default although
    // they return false.
    EXPECT_FALSE(style.GetTextSize(size) || style.GetLineSpacing(spacing, flag) || style.GetLeftIndent(indent)
                 || style.GetNumberFormat(format) || style.GetBorderSize(0, indent));
    EXPECT_EQ(std::tuple(size, spacing, flag, indent, format), std::tuple(12, 1, true, -1, "General"));

    style.SetTextSize(10);
    // A second value does not displace the first, so 10 stays the answer. An empty first name
    // likewise hides Second, and the style counts as unnamed.
    style.SetTextSize(14);
    style.SetStyleName("");
    style.SetStyleName("Second");
    EXPECT_TRUE(style.GetTextSize(size));
    EXPECT_EQ(size, 10);
    EXPECT_FALSE(style.HasStyleName());
}

TEST(Style, FacesAndTabsAccumulate)
{
    TTranslatorStyle style;
    // The last column is the face after each step: bold adds 2, italic 4, and switching off the
    // last bit gives 1, not 0. The mask checked afterwards gathers each bit that was set or
    // cleared, 2 + 4 = 6, though neither is on any more.
    const struct {
        int32 bits;
        bool on;
        int32 face;
    } steps[] = {
        {kBoldFace, true, 2}, {kItalicFace, true, 6}, {kItalicFace, false, 2}, {kBoldFace, false, 1}};
    int32 face = 0;
    int32 mask = 0;
    for (const auto& step : steps) {
        style.SetTextFace(step.bits, step.on);
        EXPECT_TRUE(style.GetTextFace(face, mask));
        EXPECT_EQ(face, step.face);
    }
    EXPECT_EQ(mask, 6);

    style.SetTab(10, 0, 0);
    style.SetTab(20, 3, 1, "é");
    float position = 0;
    int32 type = 0;
    int32 fill = 0;
    uchar alignChar = 1;
    uchar fillChar = 1;
    EXPECT_EQ(style.CountTabs(), 2);
    EXPECT_TRUE(style.GetTab(1, position, type, fill, &alignChar, &fillChar));
    EXPECT_FALSE(style.GetTab(2, position, type, fill));
    // The align character is only the first byte of é, C3; the fill character was not given and
    // reads as 0.
    EXPECT_EQ(std::tuple(position, type, fill, alignChar, fillChar), std::tuple(20, 3, 1, 0xC3, 0));
}

TEST(Style, ColorsReadBack)
{
    TTranslatorStyle style;
    style.SetFillColor(kRed, kOpaqueBlack, B_SOLID_HIGH);
    style.SetPenColor(kRed, kOpaqueWhite, kStripes);
    style.SetBorderColor(1, kOpaqueWhite, kRed, B_SOLID_HIGH);
    style.SetBorderColor(2, kOpaqueBlack, kRed, kStripes);

    rgb_color high;
    rgb_color low;
    pattern fill;
    // Under B_SOLID_HIGH the low colour does not show: black went in, and the high red comes back
    // for both.
    EXPECT_TRUE(style.GetFillColor(high, low, fill) && high == kRed && low == kRed && fill == B_SOLID_HIGH);
    EXPECT_TRUE(style.GetPenColor(high, low, fill) && high == kRed && low == kOpaqueWhite
                && fill == kStripes);
    EXPECT_TRUE(style.GetBorderColor(2, high, low, fill) && high == kOpaqueBlack && low == kRed
                && fill == kStripes);
    EXPECT_TRUE(!style.GetBorderColor(3, high, low, fill) && low == kOpaqueWhite && fill == B_SOLID_HIGH);
}

TEST(Style, TheFontFollowsIdsFacesAndLinkedStyles)
{
    using S = TTranslatorStyle&;
    BFont installed;
    installed.SetFamilyAndStyle("Courier 10 BT", "Italic");
    // Links are put in as raw blocks: basI gives the base style and appI the applied one, each by
    // its index in the sheet.
    const auto link = [](S style, int32 id, int32 index) { style.StyleDataTable().AddInt32(id, index); };

    // A row's position is its style's index in the sheet, which the links rely on, so a new row
    // belongs at the end. An applied style goes before a base one: row 3 gives Courier from style
    // 1, not Dutch801 from style 0. Row 4 applies style 2, which has no font of its own, and falls
    // back to its base, style 1. Rows 5 and 6 apply each other, and the search must still end,
    // with the default font.
    const std::pair<Edit, std::string> cases[] = {
        {[&](S s) { s.SetTextFont("Dutch801 Rm BT", "Regular"), s.SetStyleName("Body"); },
         "Dutch801 Rm BT/Regular"},
        {[&](S s) { s.SetTextFont(int32(installed.FamilyAndStyle())); }, "Courier 10 BT/Italic"},
        {[&](S s) { link(s, 'basI', 0), s.SetTextFace(kBoldFace, true); },
         "Dutch801 Rm BT/Bold (not its own)"},
        {[&](S s) { link(s, 'basI', 0), link(s, 'appI', 1); }, "Courier 10 BT/Italic (not its own)"},
        {[&](S s) { link(s, 'basI', 1), link(s, 'appI', 2); }, "Courier 10 BT/Italic (not its own)"},
        {[&](S s) { link(s, 'appI', 6); }, "Swis721 BT/Regular (not its own)"},
        {[&](S s) { link(s, 'appI', 5); }, "Swis721 BT/Regular (not its own)"},
        {[&](S s) { s.SetTextFont("Absent", "Bold"), s.SetTextFace(kBoldFace, false); }, "Absent/"},
    };
    TTranslatorStylesTable sheet;
    for (const auto& [edit, font] : cases)
        Add(sheet, edit);
    for (int32 i = 0; i < sheet.CountItems(); i++)
        EXPECT_EQ(FontOf(*sheet[i]), cases[i].second) << i;

    std::string_view name;
    int32 base = -1;
    int32 apply = -1;
    EXPECT_TRUE(sheet[3]->GetBaseStyleIndex(base) && sheet[3]->GetApplyStyleIndex(apply) && base == 0
                && apply == 1);
    EXPECT_TRUE(sheet[3]->GetBaseStyleName(name) && name == "Body");
    EXPECT_FALSE(sheet[3]->GetApplyStyleName(name));
}

TEST(StyleSheet, PoolsEqualPropertiesAndWritesEachStyleOnce)
{
    TTranslatorStylesTable sheet;
    Add(sheet, [](TTranslatorStyle& s) { s.SetStyleName("A"), s.SetTextSize(12); });
    TStyleRef second = std::make_unique<TTranslatorStyle>();
    second->SetLeftIndent(12);
    second->SetTextSize(12);
    EXPECT_EQ(sheet.AddStyle(second), 1);
    EXPECT_EQ(sheet.AddStyle(second), 1);

    // The pool keeps the order of first use: size 12 from A is 0, and indent 12 is 1, a separate
    // entry because its kind differs despite the equal value. The second style set its indent
    // first, hence indx=1 before indx=0.
    const std::string expected = R"(.sty{prpA{arr#=2 TSiz{valu=12} PLef{valu=12}} styA{arr#=2 )"
                                 R"(styl{name="A" prIA{arr#=1 indx=0}} styl{prIA{arr#=2 indx=1 indx=0}}}})";
    TTranslatorStylesTable copy;
    Transfer(sheet, copy);
    EXPECT_EQ(Dump(copy), expected);
    EXPECT_EQ(Dump(second), "styI=1");

    // A copy stands outside the pool and carries its own properties, so it writes them out instead
    // of indexes.
    const TTranslatorStyle freeStanding = *second.Get();
    EXPECT_EQ(Dump(freeStanding), "styl{prpA{arr#=2 PLef{valu=12} TSiz{valu=12}}}");
}

TEST(StyleSheet, TakesNothingOnceWritten)
{
    TTranslatorStylesTable sheet;
    // This dump is also what closes the sheet.
    EXPECT_EQ(Dump(sheet), ".sty{prpA{arr#=0} styA{arr#=0}}");
    TStyleRef late = std::make_unique<TTranslatorStyle>();
    late->SetTextSize(9);
    EXPECT_EQ(sheet.AddStyle(late), kNoStyleIndex);
    EXPECT_EQ(sheet.CountItems(), 0);
    // The refused style is written whole instead of as an index, and its size, which has no place
    // in the closed pool, as index 65535.
    EXPECT_EQ(Dump(late), "styl{prIA{arr#=1 indx=65535}}");
}

TEST(StyleSheet, SharesOnlyEqualStylesWithoutAName)
{
    TTranslatorStylesTable sheet;
    const auto share = [&](StyleType type, float size, const char* name) {
        return sheet
            .ShareStyle(Styled([&](TTranslatorStyle& style) {
                style.SetStyleType(type);
                style.SetStyleName(name);
                style.SetTextSize(size);
            }))
            ->Index();
    };
    // Only the fourth call finds a match, the first style. The third differs in type, and the last
    // two are equal but named, so each gets an index of its own.
    const std::vector<int32> indexes = {share(kCharacterStyle, 9, ""),  share(kCharacterStyle, 8, ""),
                                        share(kParagraphStyle, 9, ""),  share(kCharacterStyle, 9, ""),
                                        share(kCharacterStyle, 9, "N"), share(kCharacterStyle, 9, "N")};
    EXPECT_EQ(indexes, std::vector({0, 1, 2, 0, 3, 4}));
}

TEST(StyleSheet, HoldsMoreThan65535Styles)
{
    TTranslatorStylesTable sheet;
    std::vector<TStyleRef> holders;
    // The count passes 65535, the number also written for a missing index, so a real style with
    // that index must still read back as itself. The sizes all differ, so the property indexes
    // pass that mark too.
    for (int32 i = 0; i < 65540; i++) {
        TStyleRef& style = holders.emplace_back(std::make_unique<TTranslatorStyle>());
        style->SetTextSize(float(i));
        ASSERT_EQ(sheet.AddStyle(style), i);
    }
    TTranslatorStylesTable copy;
    Transfer(sheet, copy);
    EXPECT_EQ(Dump(holders[65535]), "styI=65535");
    for (const int32 index : {65534, 65535, 65539}) {
        float size = 0;
        EXPECT_TRUE(copy[index]->GetTextSize(size));
        EXPECT_EQ(size, index);
    }
}

TEST(StyleSheet, PassesOverForeignChunksAndIndexesThatNameNothing)
{
    OpenedStream in(Written([](TBlockStreamWriter& writer) {
        InChunk(writer, '.sty', [&] {
            InChunk(writer, 'what',
                    [&] { InChunk(writer, 'styA', [&] { InChunk(writer, 'styl', [] {}); }); });
            InChunk(writer, 'styA', [&] {
                InChunk(writer, 'styl',
                        [&] { InChunk(writer, 'prIA', [&] { writer.WriteInt32('indx', -7); }); });
            });
        });
    }));
    TTranslatorStylesTable sheet;
    ASSERT_TRUE(in.reader.NextBlock(nullptr));
    ASSERT_EQ(sheet.Read(in.reader), B_OK);
    ASSERT_EQ(sheet.CountItems(), 1);
    // The index -7 names no property. It counts as an entry of the style that was read, but a copy
    // leaves it out.
    EXPECT_EQ(sheet[0]->CountProperties(), 1);
    EXPECT_EQ(sheet[0]->CountTabs(), 0);
    EXPECT_EQ(TTranslatorStyle(*sheet[0]).CountProperties(), 0);
}

TEST(Style, ALongOneAnswersAsAShortOneDoes)
{
    // Each round adds a size, a face, a tab and a border colour; faces and tabs add up, the others count
    // first.
    const auto grown = [](int32 rounds) {
        TTranslatorStyle style;
        style.SetTextFace(kItalicFace, true);
        for (int32 i = 0; i < rounds; i++) {
            style.SetTextSize(float(10 + i));
            style.SetTextFace(kBoldFace, i % 2 == 0);
            style.SetTab(float(i), 0, 0);
            // The red part records the round, so border 2 must answer 2, from the first round that
            // set it.
            style.SetBorderColor(i % 4, {uint8(i), 0, 0, 255}, kOpaqueWhite, B_SOLID_HIGH);
        }
        return style;
    };
    const auto answers = [](const TTranslatorStyle& style) {
        float size = 0;
        int32 face = 0;
        int32 mask = 0;
        style.GetTextSize(size);
        const bool hasFace = style.GetTextFace(face, mask);
        std::string said = std::to_string(int(size)) + (hasFace ? " face " : " no face ")
                           + std::to_string(face) + "/" + std::to_string(mask) + ", tabs";
        const int32 tabs = style.CountTabs();
        // Asks for the first tab, the last and one past the last. Without tabs this becomes 0, -1
        // and 0, so a negative index must fail too.
        for (const int32 tab : {0, tabs - 1, tabs}) {
            float position = -1;
            int32 type = 0;
            int32 fill = 0;
            said += style.GetTab(tab, position, type, fill) ? " " + std::to_string(int(position)) : " -";
        }
        for (const int32 border : {0, 2, 4}) {
            rgb_color high{};
            rgb_color low{};
            pattern fill{};
            said += style.GetBorderColor(border, high, low, fill) ? " " + std::to_string(high.red) : " -";
        }
        return said + (style.FindProperty(kCellLockProperty) ? " locked" : "");
    };

    // The counts must be odd and at least 3: the last round then has an even number and leaves
    // bold on, for face 2 + 4 = 6, and border 2 has been set. Three rounds make 13 properties and
    // 2001 make 8005.
    for (const int32 rounds : {3, 9, 2001}) {
        const std::string expected = "10 face 6/6, tabs 0 " + std::to_string(rounds - 1) + " - 0 2 -";
        TTranslatorStyle style = grown(rounds);
        EXPECT_EQ(answers(style), expected) << rounds;

        TTranslatorStylesTable sheet;
        TTranslatorStylesTable reread;
        const TTranslatorStyle* pooled = sheet.AddStyle(std::make_unique<TTranslatorStyle>(std::move(style)));
        EXPECT_EQ(answers(*pooled), expected) << rounds;
        Transfer(sheet, reread);
        ASSERT_EQ(reread.CountItems(), 1);
        EXPECT_EQ(answers(*reread[0]), expected) << rounds;

        TTranslatorStyle copy(*reread[0]);
        copy.RemoveProperties(kTabProperty);
        copy.SetCellLock(true);
        EXPECT_EQ(answers(copy), "10 face 6/6, tabs - - - 0 2 - locked") << rounds;
    }
}

TEST(StyleSheet, APoolAfterTheStylesStillGivesThemTheirProperties)
{
    for (const int32 count : {3, 40}) {
        OpenedStream in(Written([&](TBlockStreamWriter& writer) {
            InChunk(writer, '.sty', [&] {
                InChunk(writer, 'styA', [&] {
                    InChunk(writer, 'styl', [&] {
                        InChunk(writer, 'prIA', [&] {
                            // Indexes run backwards, so the style's first property is the pool's
                            // last: with 3 entries, indx=2 names size 2.0. They come before the
                            // pool in the stream and can only be resolved once it has been read.
                            for (int32 i = 0; i < count; i++)
                                writer.WriteInt32('indx', count - 1 - i);
                        });
                    });
                });
                InChunk(writer, 'prpA', [&] {
                    for (int32 i = 0; i < count; i++)
                        InChunk(writer, 'TSiz', [&] { writer.WriteFloat('valu', float(i)); });
                });
            });
        }));
        TTranslatorStylesTable sheet;
        ASSERT_TRUE(in.reader.NextBlock(nullptr));
        ASSERT_EQ(sheet.Read(in.reader), B_OK);
        float size = 0;
        EXPECT_TRUE(sheet[0]->GetTextSize(size));
        EXPECT_EQ(size, float(count - 1)) << count;
    }
}
