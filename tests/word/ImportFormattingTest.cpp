/*
 * Checks how sprms, the formatting codes of Word 6 and Word 97 files, turn into the properties of
 * imported text and styles. Most tests describe a WordFile, import it through Imported and compare
 * the styles at text offsets as strings. Some import fixtures and compare what LooksAt() gives,
 * and others call the readers of sprms, fonts and formatting pages directly. In the hex strings
 * numbers stand low byte first, so 434A is the opcode 0x4A43.
 */
#include "Imported.h"
#include "kit/font/FontTable.h"
#include "platform/interface/Font.h"
#include "tests/support/Translation.h"
#include "word/import/FKPTbl.h"
#include "word/style/FontTblWORD.h"
#include "word/style/StyleSheetWORD.h"

#include <gtest/gtest.h>

using namespace std::literals;

namespace {

const std::string kPlainCharacters = "kind=Basi";
const std::string kPlainParagraph = "kind=Para APLY=\"Normal\"";

// The two styles are appended to the one a WordFile starts with, which makes Strong number 1 and
// Emphasis number 2 in the sprms below. Fonts count from 0 in the order given. The version decides
// whether sprms are read as Word 6 or Word 97 codes.
WordFile FileWith(WordFile::Span span, uint16 nFib = 193)
{
    WordFile file = {{std::move(span)}, nFib};
    file.fonts = {u"Übung", u"Courier 10 BT"};
    file.styles.push_back({u"Strong", 87, false});
    file.styles.push_back({u"Emphasis", 88, false});
    return file;
}

std::string Joined(const std::string& plain, std::string_view more)
{
    return more.empty() ? plain : plain + " " + std::string(more);
}

TEST(WordImportFormatting, AppliesCharacterSprms)
{
    // Sizes are in half points: 0x17 = 23 gives 11.5. A later size, colour or font replaces the
    // earlier one, while faces are gathered in order. For a face, 81 means the opposite of the
    // style and 80 the same as the style, so over a plain style 81 turns bold on and 80 adds
    // nothing. Font 2 and style 9 do not exist: the font becomes Default, the style is passed
    // over.
    const struct {
        const char* sprms;
        const char* formatting;
        uint16 nFib = 193;
    } cases[] = {
        {"3508 81 3608 80 3708 00 532A 01", "TFac{0=2 1=1} TFac{0=32 1=0} TFac{0=32 1=1}"},
        {"3E2A 02 3E2A 03 3E2A 00", "TFac{0=8 1=1} TFac{0=16 1=1} TFac{0=8 1=0} TFac{0=16 1=0}"},
        {"482A 01 482A 02", "TFac{0=64 1=1} TFac{0=128 1=1}"},
        {"434A 3000 434A 1700", "TSiz{valu=11.5}"},
        {"422A 06 422A 10", "TCol{valu{high=\"\\xC0\\xC0\\xC0\\xFF\"}}"},
        {"422A 11", "TCol{valu{}}"},
        {"422A 08 5408 01 5808 00", "TCol{valu{}}"},
        {"4F4A 0100 4F4A 0000", "TFon{name=\"Übung\" styl=\"\"}"},
        {"4F4A 0200", "TFon{name=\"Default\" styl=\"\"}"},
        {"304A 0100 304A 0200 304A 0900", "APLY=\"Emphasis\""},
        // Operands of every size are skipped, and one that is cut short is not applied.
        {"7068 3508 0100 3FEA 350801 31CA 03 350801 3608 01 434A 30", "TFac{0=4 1=1}"},
        {"55 01 5D 0000 63 1C00", "TFac{0=2 1=1} TFon{name=\"Übung\" styl=\"\"} TSiz{valu=14}", 101},
        {"41 55 48 5501 49 550155 FF 550155 79 5501 56 01", "TFac{0=4 1=1}", 101},
    };
    // The skipped operands contain the bytes of a bold sprm, so bold would show up if one were
    // measured wrongly. The top three bits of a Word 97 opcode give the size: 0x6870 has 3 for
    // four bytes, 0xEA3F has 7 for three, and 0xCA31 has 6 for a length byte and the bytes it
    // counts.
    for (const auto& [sprms, formatting, nFib] : cases)
        EXPECT_EQ(Imported(FileWith({u"a\r", sprms}, nFib)).CharacterStyleAt(0),
                  Joined(kPlainCharacters, formatting));
}

TEST(WordImportFormatting, TogglesFacesFromThoseOfTheStylesUnderneath)
{
    WordFile file;
    // Styles are numbered by their place here, and the fourth field is the number of the base,
    // 0xFFF being none. Plain heading, number 1, gets bold from Heading and toggles it off.
    file.styles = {
        {u"Normal", 0},
        {u"Plain heading", 2, true, 2, "3508 81 3608 81"},  // its base comes later
        {u"Heading", 1, true, 0, "3508 01"},
        {u"Strong", 87, false, 0xFFF, "3508 01"},
    };
    // Toggles are measured against the paragraph style and the character style together: in the
    // fourth paragraph Strong has already made the text bold, so 81 turns it off. In the last, 01
    // sets bold and 80 returns to Normal's state, which takes an entry that turns it off. Italic
    // is off already, so its 80 adds none.
    file.body = {
        {u"a\r", "3508 81", "", 0},
        {u"b\r", "3508 81 3608 81", "", 2},
        {u"c\r", "3508 81", "", 1},
        {u"d\r", "304A 0300 3508 81", "", 0},
        {u"e\r", "3508 81", "", 0},
        {u"f\r", "", "", 2, true},
        {u"g\r", "3508 01 3508 80 3608 80", "", 0},
    };
    // Each paragraph is a letter and its mark, so paragraph n, counted from 0, starts at offset
    // 2n.
    const Imported document(file);
    const std::string on = "kind=Basi TFac{0=2 1=1}";
    const std::string off = "kind=Basi TFac{0=2 1=0}";
    EXPECT_EQ(document.CharacterStyleAt(0), on);
    EXPECT_EQ(document.CharacterStyleAt(2), off + " TFac{0=4 1=1}");
    EXPECT_EQ(document.CharacterStyleAt(4), on) << "the heading's bold is turned off again";
    EXPECT_EQ(document.CharacterStyleAt(6), "kind=Basi APLY=\"Strong\" TFac{0=2 1=0}");
    EXPECT_EQ(document.CharacterStyleAt(8), on);
    EXPECT_EQ(document.CharacterStyleAt(10), off) << "a run of characters goes on into a bold paragraph";
    EXPECT_EQ(document.CharacterStyleAt(12), on + " TFac{0=2 1=0}");
    EXPECT_EQ(document.NamedStyle("Plain heading"),
              R"(name="Plain heading" kind=Para BASE="Heading" TFac{0=2 1=0} TFac{0=4 1=1})");
}

TEST(WordImportFormatting, ReadsAWord6FontNameInTheScriptOfTheFont)
{
    WordFile file = FileWith({u"a\r", "5D 0100"}, 101);
    // The name has one byte a character: CA EE EC is "Ком" in the Cyrillic code page that
    // character set 204 stands for, and would be "Êîì" in the Western one.
    file.fonts[1] = u"\xCA\xEE\xEC";
    file.fontCharSets = {0, 204};
    EXPECT_EQ(Imported(file).CharacterStyleAt(0), Joined(kPlainCharacters, "TFon{name=\"Ком\" styl=\"\"}"));
}

TEST(WordImportFormatting, ReadsWord6StyleNamesInTheScriptOfTheirText)
{
    // The font's character set decides first how the name is read, then the language of the style,
    // then that of the document. Character set 1 names no script and so leaves the choice to the
    // next.
    const struct {
        std::string sprms;
        uint16 documentLanguage;
        const char* name;
    } cases[] = {
        {"5D 0100", 0x0409, "Ком"},          // a Cyrillic font
        {"61 1904 5D 0200", 0x0409, "Ком"},  // the style's language, with a font of no script
        {"5D 0200", 0x0405, "Ęîě"},          // the document's language
        {"61 1904", 0x0405, "Êîì"},          // the sheet's default font, which is Western
    };
    for (const auto& [sprms, documentLanguage, name] : cases) {
        WordFile file = {{{u"a\r", "", "", 2}}, 101};
        file.fonts = {u"Western", u"Cyrillic", u"Default"};
        file.fontCharSets = {0, 204, 1};
        file.language = documentLanguage;
        // The formatting is on the base, style 1, and the name to be read is on style 2, so the
        // script has to be inherited.
        file.styles.push_back({u"Base", 0x0FFE, true, 0, sprms});
        file.styles.push_back({u"\xCA\xEE\xEC", 0x0FFE, true, 1});
        const Imported document(file);
        EXPECT_EQ(document.ParagraphStyleAt(0), "kind=Para APLY=\"" + std::string(name) + "\"") << sprms;
        EXPECT_NE(document.NamedStyle(name), "none") << sprms;
    }
}

TEST(WordImportFormatting, AppliesParagraphSprms)
{
    // Distances are in twentieths of a point: 0x05A0 = 1440 gives 72. The first-line indent is
    // stated relative to the left one, so 0xFE98 = -360 gives 72 - 18 = 54. A right indent of -30
    // is cut to -1. Spacing by lines counts 240 to the line, so 360 is 1.5, and a negative value
    // is an exact height, here 18 points. Alignment 4 is read as left.
    const struct {
        const char* sprms;
        const char* formatting;
        uint16 nFib = 193;
    } cases[] = {
        {"0324 03", "PAlg{valu=3}"},
        {"0324 01 0324 04", "PAlg{valu=0}"},
        {"0F84 A005 1184 98FE 0E84 E2FF", "PLef{valu=72} PInd{valu=54} PRig{valu=-1}"},
        {"13A4 F000 14A4 7800", "SpaB{0=12 1=false} SpaA{0=6 1=false}"},
        {"1264 6801 0100", "LSpa{0=1.5 1=true}"},
        {"1264 98FE 0000", "LSpa{0=18 1=false}"},
        {"0DC6 0A 01 1000 02 D002 A005 03 1A", "PTab{0=36 1=3 2=0 3=46} PTab{0=72 1=2 2=2 4=46}"},
        {"15C6 FF 02 0324 0100 0324 0100 01 032401 0324 02", "PAlg{valu=2}"},
        // Alignment by the sides where the paragraph's direction starts and ends; the later statement wins.
        {"6124 02", "PAlg{valu=2}"},
        {"0324 01 6124 03", "PAlg{valu=3}"},
        {"6124 03 0324 01", "PAlg{valu=1}"},
        {"0324 00 6124 00", "PAlg{valu=0}"},
        {"4124 01 6124 00", "PAlg{valu=2}"},
        {"0324 00 6124 02 4124 01", "PAlg{valu=0}"},
        {"0324 02 4124 01", "PAlg{valu=2}"},
        // The last sprm of a Word 6 paragraph fills its record.
        {"05 03", "PAlg{valu=3}", 101},
        {"26 0501 BB 050105010501050105010501 C1 0501050105 11 A005", "PLef{valu=72} PInd{valu=72}", 101},
    };
    // The length 0xFF after 15C6 means that the size follows from the counts: 1 + 2 * 4 bytes for
    // the tabs removed and 1 + 1 * 3 for those added. The operand contains alignment codes, but
    // only the sprm after it may count. The last case works likewise in Word 6, with operands of
    // 2, 12 and 5 bytes full of 05 01, the code for centring.
    for (const auto& [sprms, formatting, nFib] : cases) {
        EXPECT_EQ(Imported(FileWith({u"a\r", "", sprms}, nFib)).ParagraphStyleAt(0),
                  Joined(kPlainParagraph, formatting));
    }
}

// A paragraph or style that turns its direction moves an alignment that the styles under it state by side.
TEST(WordImportFormatting, AlignsByTheSidesOfTheDirectionThatTheStylesGive)
{
    WordFile file;
    file.styles = {
        {u"Normal", 0},
        {u"Start", 0x0FFE, true, 0, "", "6124 00"},
        {u"Right to left", 0x0FFE, true, 0, "", "4124 01"},
        {u"End", 0x0FFE, true, 2, "", "6124 02"},
    };
    // Code 6124 aligns at the start with 00 and at the end with 02, and 4124 01 makes the
    // paragraph run right to left. The first paragraph thus moves Start's alignment to the right
    // side, 2, and the third, running left to right again, moves End's from 0 to 2. The other two
    // turn nothing and so state no alignment of their own.
    file.body = {
        {u"a\r", "", "4124 01", 1}, {u"b\r", "", "", 3}, {u"c\r", "", "4124 00", 3}, {u"d\r", "", "", 1}};
    const Imported document(file);
    EXPECT_EQ(document.NamedStyle("End"), R"(name="End" kind=Para BASE="Right to left" PAlg{valu=0})");
    EXPECT_EQ(document.ParagraphStyleAt(0), "kind=Para APLY=\"Start\" PAlg{valu=2}");
    EXPECT_EQ(document.ParagraphStyleAt(2), "kind=Para APLY=\"End\"");
    EXPECT_EQ(document.ParagraphStyleAt(4), "kind=Para APLY=\"End\" PAlg{valu=2}");
    EXPECT_EQ(document.ParagraphStyleAt(6), "kind=Para APLY=\"Start\"");
}

// Saved by LibreOffice, which states each alignment both ways, with the left-or-right opcodes then changed
// into the others where the paragraph runs left to right. The first paragraph takes its centring from its
// style; the fourth and fifth run right to left and sit on the left and on the right.
TEST(WordImportFormatting, AlignsAsLibreOfficeShowsAFileThatStatesAlignmentsBySide)
{
    const Imported document(WordFixture("alignment-by-side.doc"));
    // The offsets below rest on this text: "Middle" and its break take 0 to 6, so "Right" starts
    // at 7.
    ASSERT_EQ(document.Body().Text(), "Middle\nRight\nJustified\nStart\nEnd\nLeft");
    const std::pair<int32, int32> expected[] = {
        {0, kParagraphCenter}, {7, kParagraphRight},  {13, kParagraphJustified},
        {23, kParagraphLeft},  {29, kParagraphRight}, {33, kParagraphLeft},
    };
    for (const auto& [offset, alignment] : expected)
        EXPECT_EQ(document.LooksAt(offset).alignment, alignment) << offset;
}

TEST(WordImportFormatting, APictureIsASpecialCharacter)
{
    const TFontTblWORD fonts;
    const TStyleSheetWORD styles;
    for (const auto& [sprms, nFib] :
         {std::pair<const char*, uint16>("036A 00020000", 193), {"44 04 00020000", 101}}) {
        // Both codes hold the position 0x200 = 512, the Word 6 one after a length byte of 04.
        TFilterStyleWORD style;
        ApplyAllSprms(Hex(sprms), style, {fonts, styles, nFib});
        EXPECT_TRUE(style.IsSpecialChar());
        EXPECT_EQ(style.GetPicFC(), 512);
    }
}

// A font is matched with an installed one when its id is first asked for, by its own name, class and
// character set, whichever of the codes is asked first and however often.
TEST(WordImportFormatting, MatchesEachFontOfTheTableByItsCode)
{
    const struct {
        const char* name;
        uint8 family;
        uint8 charSet;
        const char* match;
    } fonts[] = {
        {"Courier 10 BT", kRomanFamily, 0, "Courier 10 BT Regular"},
        {"Not installed", kSwissFamily, 0, "Swis721 BT Regular"},
        {"Not installed", kRomanFamily, 0, "Dutch801 Rm BT Regular"},
        {"MS Mincho", kRomanFamily, kShiftJISCharSet, "Kana Gothic Regular"},
    };
    ByteWriter table;
    table.U16(std::size(fonts)).U16(0);
    for (const auto& [name, family, charSet, match] : fonts) {
        TFontWORD font;
        font.SetFontName(name);
        font.SetFontFamilyCode(family);
        font.SetFontCharSet(charSet);
        // The length byte lands before the record, because the argument of Write() is evaluated
        // before the call.
        font.Write(table.U8(font.GetBytesFFN()));
    }
    const TFontTblWORD read(table.Span(), {0, uint32(table.Size())}, 193);
    const auto nameOf = [&](uint32 id) { return read.BeFonts()[read.GetBeFontIndex(id)].GetFontName(); };
    // The last font is asked for first, and 1 and 3 twice, so a match remembered for the wrong one
    // would show, above all between the two fonts named alike.
    for (const uint16 ftc : {3, 1, 0, 1, 2, 3})
        EXPECT_EQ(nameOf(read.ConvertFTCtoBeFontID(ftc)), fonts[ftc].match) << ftc;
    EXPECT_EQ(read.ConvertFTCtoBeFontID(4), be_plain_font->FamilyAndStyle());
}

TEST(WordImportFormatting, StopsGatheringPropertiesFarBeyondARealStyle)
{
    std::string sprms;
    for (int i = 0; i < 2000; i++)
        sprms += kBoldOn;
    TFilterStyleWORD style;
    ApplyAllSprms(Hex(sprms), style, {TFontTblWORD(), TStyleSheetWORD(), 193});
    // Repeated faces are gathered rather than replaced, so 2000 sprms would make 2000 properties
    // if there were no limit.
    EXPECT_EQ(style.CountProperties(), 512);
}

TEST(WordImportFormatting, APiecesModifierHoldsForThatPieceAlone)
{
    for (const auto& [nFib, size, group] :
         {std::tuple<uint16, const char*, const char*>(193, "434A 1400", "434A 3000 304A 0100"),
          {101, "63 1400", "63 3000 50 0100"}}) {
        WordFile file = FileWith({u"abcd\r", size}, nFib);
        file.pieceSprms = {"", group};
        // A modifier with its lowest bit clear is a single sprm: bits 1 to 7 hold its code and the
        // high byte its operand, so 0x0100 | 85 << 1 turns bold on. With the bit set, the rest is
        // an index into pieceSprms: 1 is the group, while 2 is past the end and changes nothing.
        file.pieces = {{0, 1}, {1, 2, 0x0100 | 85 << 1}, {2, 3, 1 << 1 | 1}, {3, 5, 2 << 1 | 1}};
        const Imported document(file);
        EXPECT_EQ(document.CharacterStyleAt(0), "kind=Basi TSiz{valu=10}");
        EXPECT_EQ(document.CharacterStyleAt(1), "kind=Basi TSiz{valu=10} TFac{0=2 1=1}");
        EXPECT_EQ(document.CharacterStyleAt(2), "kind=Basi APLY=\"Strong\" TSiz{valu=24}");
        EXPECT_EQ(document.ParagraphStyleAt(2), kPlainParagraph);
        EXPECT_EQ(document.CharacterStyleAt(3), "kind=Basi TSiz{valu=10}");
    }
}

// The mark of the first paragraph is a piece of its own, the second paragraph a piece of a single sprm.
TEST(WordImportFormatting, AModifierFormatsThePiecesCharactersAndTheParagraphsWhoseMarksItHolds)
{
    WordFile file = {{{u"ab\r"}, {u"cd\r"}}};
    file.pieceSprms = {"0324 01 3508 01", "3E2A 01 0324 02"};
    // The centring in the first group has no effect on the paragraph, as its piece ends before the
    // mark at 2. The second piece holds that mark, so its alignment counts. In the third modifier
    // 5 is the code for alignment, with the value in the high byte.
    file.pieces = {{0, 2, 0 << 1 | 1}, {2, 3, 1 << 1 | 1}, {3, 6, kParagraphJustified << 8 | 5 << 1}};
    const Imported document(file);
    EXPECT_EQ(document.CharacterStyleAt(0), "kind=Basi TFac{0=2 1=1}");
    EXPECT_EQ(document.CharacterStyleAt(2), "kind=Basi TFac{0=8 1=1}");
    EXPECT_EQ(document.ParagraphStyleAt(0), kPlainParagraph + " PAlg{valu=2}");
    EXPECT_EQ(document.CharacterStyleAt(3), kPlainCharacters);
    EXPECT_EQ(document.ParagraphStyleAt(3), kPlainParagraph + " PAlg{valu=3}");
}

// One of ours, whose first paragraph mark was then made a piece whose modifier underlines. LibreOffice
// underlines the mark alone.
TEST(WordImportFormatting, UnderlinesOnlyTheMarkThatAModifierUnderlines)
{
    const Imported document(WordFixture("modifier-of-a-mark.doc"));
    ASSERT_EQ(document.Body().Text(), "Only the mark\nAfter it");
    const Looks underlined = {kParagraphLeft, kUnderlineFace};
    EXPECT_EQ(document.LooksAt(0), Looks());
    EXPECT_EQ(document.LooksAt(12), Looks());
    // The words take offsets 0 to 12, which puts the mark at 13.
    EXPECT_EQ(document.LooksAt(13), underlined);
    EXPECT_EQ(document.LooksAt(14), Looks());
}

// Saved by LibreOffice, whose pages of properties were then made to start two characters into the text.
// LibreOffice gives those characters the first run of each page.
TEST(WordImportFormatting, GivesTextBeforeAPagesFirstBoundItsFirstRun)
{
    const Imported document(WordFixture("pages-after-the-text.doc"));
    ASSERT_EQ(document.Body().Text(), "Heading\nBody text");
    const Looks heading = {kParagraphCenter, kBoldFace};
    EXPECT_EQ(document.LooksAt(0), heading);
    EXPECT_EQ(document.LooksAt(6), heading);
    EXPECT_EQ(document.LooksAt(8), Looks());
}

TEST(WordImportFormatting, FindsRunsOnEveryPage)
{
    WordFile file;
    // Bold on every third paragraph makes at least 267 character runs, 134 bold with 133 plain
    // stretches between them. A page of 512 bytes, with four bytes a bound and one an entry, holds
    // about a hundred at best, so several pages are needed.
    for (int i = 0; i < 400; i++)
        file.body.push_back({u"a\r", i % 3 == 0 ? kBoldOn : "", i % 7 == 0 ? "0324 01" : ""});
    const Imported document(file);
    for (int i = 0; i < 400; i++) {
        ASSERT_EQ(document.CharacterStyleAt(2 * i) != kPlainCharacters, i % 3 == 0) << i;
        ASSERT_EQ(document.ParagraphStyleAt(2 * i) != kPlainParagraph, i % 7 == 0) << i;
    }
}

TEST(WordImportFormatting, ReadsTheStyleSheet)
{
    // The id of a font depends on what is installed, so it is asked for here rather than written
    // down.
    BFont roman;
    ASSERT_EQ(roman.SetFamilyAndStyle("Dutch801 Rm BT", "Regular"), B_OK);
    const std::string defaultFont = "TFon{beID=" + std::to_string(int32(roman.FamilyAndStyle())) + "}";

    for (const auto& [nFib, size, centred] :
         {std::tuple<uint16, const char*, const char*>(193, "434A 1800", "0324 01"),
          {101, "63 1800", "05 01"}}) {
        WordFile file = {{{u"a\r", "", "", 2}, {u"b\r", "", "", 1}}, nFib};
        file.fonts = {u"Not installed"};
        // Slot 1 is empty, so Orphan has no real base. Egg and Hen are each other's base, and
        // following them has to end. Code 65 marks the default paragraph font whatever the file
        // calls it, hence the English name expected below.
        file.styles = {
            {u"Normal", 0, true, 0xFFF, size},
            {},
            {u"Überschrift", 1, true, 0, size, centred},
            {u"header", 31, true, 0},
            {u"Standaardalinea-lettertype", 65, false},
            {u"On a paragraph style", 87, false, 0},
            {u"Orphan", 2, true, 1},
            {u"On the orphan", 3, true, 6},
            {u"Egg", 4, true, 9},
            {u"Hen", 5, true, 8},
        };
        const Imported document(file);
        // A character style cannot rest on a paragraph style, so that base is dropped. Hen, part
        // of the loop, comes out without a base and starts from the defaults: ten points, and the
        // faces 2 to 128, whose sum is 254, turned off.
        const std::pair<const char*, std::string> expected[] = {
            {"Normal", "name=\"Normal\" kind=Para " + defaultFont + " TSiz{valu=12}"},
            {"Überschrift", "name=\"Überschrift\" kind=Para BASE=\"Normal\" PAlg{valu=1} TSiz{valu=12}"},
            {"header", R"(name="header" kind=Para BASE="Normal" name="MSHeader")"},
            {"Default Paragraph Font",
             "name=\"Default Paragraph Font\" kind=Basi " + defaultFont + " TSiz{valu=10}"},
            {"On a paragraph style", "name=\"On a paragraph style\" kind=Basi"},
            {"Orphan", "none"},
            {"On the orphan", R"(name="On the orphan" kind=Para BASE="Orphan")"},
            {"Hen", "name=\"Hen\" kind=Para " + defaultFont + " TSiz{valu=10} TFac{0=254 1=0}"},
        };
        for (const auto& [name, style] : expected)
            EXPECT_EQ(document.NamedStyle(name), style) << nFib;
        EXPECT_EQ(document.ParagraphStyleAt(0), "kind=Para APLY=\"Überschrift\"");
        EXPECT_EQ(document.ParagraphStyleAt(2), document.ParagraphStyleAt(0))
            << "an empty slot changes nothing";
    }
}

// A paragraph style based on none starts from Word's defaults, whatever Normal has; so do the styles based on
// it. Every writer must show that, though the RTF writer's defaults are others and the Word writer bases the
// style on its Normal.
TEST(WordImportFormatting, AStyleBasedOnNoneStartsFromWordsDefaults)
{
    WordFile file = {{{u"root\r", "", "", 1}, {u"child\r", "", "", 2}, {u"normal\r"}}};
    file.fonts = {u"Not installed", u"Courier 10 BT"};
    // Normal differs from the defaults in size, face and font, so anything that Root took from it
    // would show.
    file.styles = {
        {u"Normal", 0, true, 0xFFF, "434A 1800 " + std::string(kBoldOn) + " 4F4A 0100"},
        {u"Root", 0xFFE, true, 0xFFF},
        {u"Child", 0xFFE, true, 1, "3608 01"},
    };
    const std::string source = file.Build();
    const Translated stream = Convert(AddOn("DocPorter"), 'MSWD', source, 'WORD');

    BFont roman;
    ASSERT_EQ(roman.SetFamilyAndStyle("Dutch801 Rm BT", "Regular"), B_OK);
    const std::string defaults =
        "TFon{beID=" + std::to_string(int32(roman.FamilyAndStyle())) + "} TSiz{valu=10} TFac{0=254 1=0}";
    const Imported document(source);
    EXPECT_EQ(document.NamedStyle("Root"), "name=\"Root\" kind=Para " + defaults);
    EXPECT_EQ(document.NamedStyle("Child"), "name=\"Child\" kind=Para BASE=\"Root\" TFac{0=4 1=1}");

    const std::string rtf = Convert(AddOn("RtfPorter"), 'WORD', stream.output, 'RTF ').output;
    const std::string font = "\\f" + std::to_string(TFontTable().GetBeFontIndex(roman.FamilyAndStyle()));
    // RTF sizes are half points: \fs20 is the default of ten points and \fs24 is Normal's twelve.
    EXPECT_NE(rtf.find("{\\plain" + font + "\\fs20 root\\par}"), rtf.npos) << rtf;
    EXPECT_NE(rtf.find("\\fs20\\i child\\par}"), rtf.npos) << rtf;
    EXPECT_NE(rtf.find("\\fs24\\b normal\\par}"), rtf.npos) << rtf;

    const Translated doc = Convert(AddOn("DocPorter"), 'WORD', stream.output, 'MSWD');
    ASSERT_EQ(doc.status, B_OK);
    const Imported written(doc.output);
    EXPECT_EQ(written.LooksAt(0), Looks());
    EXPECT_EQ(written.LooksAt(5), (Looks{kParagraphLeft, kItalicFace}));
    EXPECT_EQ(written.LooksAt(11), (Looks{kParagraphLeft, kBoldFace}));
    // Because the written Root is based on a bold Normal of twelve points, it has to state the
    // default size and font itself.
    EXPECT_TRUE(written.NamedStyle("Root").ends_with(R"(TSiz{valu=10} TFon{name="Dutch801 Rm BT" styl=""})"))
        << written.NamedStyle("Root");
}

}  // namespace

TEST(WordImportFormatting, FindsTheRunOfAByteOnAPageAsItsBoundsCome)
{
    constexpr uint32 kPageNumber = 1;
    constexpr size_t kRecords = 400;
    // A page whose runs each have a record of one byte, its number counted from 1.
    const auto pages = [](const std::vector<int32>& bounds, uint8 count) {
        ByteBuffer document(2 * kPageSize);
        uint8* page = document.data() + kPageNumber * kPageSize;
        for (size_t index = 0; index < bounds.size() && index < kPageSize / sizeof(int32); index++)
            StoreLE(page + index * sizeof(int32), bounds[index]);
        // This must follow the bounds. With 128 or more of them, the count replaces the top byte
        // of the last that fits, 1270 = 0x4F6, which then reads 0x7F0004F6 for a count of 127.
        page[kPageRunCountOffset] = count;
        // After the bounds comes an entry for each run with half the offset of its record: the
        // record of run 1, at 402, is entered as 201. Pages whose bounds reach the records get
        // none, and their runs are expected with -1.
        for (size_t run = 0; run + 1 < bounds.size() && (count + 1) * sizeof(int32) + run < kRecords; run++) {
            page[(count + 1) * sizeof(int32) + run * kChpxEntrySize] = uint8((kRecords + 2 * run) / 2);
            page[kRecords + 2 * run] = 1;
            page[kRecords + 2 * run + 1] = uint8(run + 1);
        }
        return document;
    };
    const ByteBuffer table = ByteWriter().I32(0).I32(100000).U32(kPageNumber).Take();
    std::vector<int32> many;
    for (int32 bound = 0; bound < 200 * 10; bound += 10)
        many.push_back(bound);

    // Limits are exclusive, so byte 110 passes over the empty run from 110 to 110 and belongs to
    // the third, and 130 belongs to none. With bounds out of order, the run found must still hold
    // the byte: 125 is in the run from 110 to 130. A count of 199 claims more bounds than the 128
    // that fit, so 1255 still finds its run but 1265 does not.
    const struct {
        ByteBuffer document;
        int64 fc;
        std::optional<std::tuple<int32, int32, int>> run;  // its bounds and its record's byte
    } cases[] = {
        {pages({100, 110, 110, 130}, 3), -1, std::nullopt},   // before the bin table
        {pages({100, 110, 110, 130}, 3), 99, {{0, 110, 1}}},  // before the first bound, after the entry's
        {pages({100, 110, 110, 130}, 3), 100, {{100, 110, 1}}},
        {pages({100, 110, 110, 130}, 3), 110, {{110, 130, 3}}},
        {pages({100, 110, 110, 130}, 3), 130, std::nullopt},
        {pages({100, 120, 110, 130}, 3), 115, {{100, 120, 1}}},
        {pages({100, 120, 110, 130}, 3), 125, {{110, 130, 3}}},
        {pages({100, 120, 110, 130}, 3), 105, {{100, 120, 1}}},
        {pages({100, 90, 130}, 2), 95, std::nullopt},
        // The count shares its byte with the last of 128 bounds.
        {pages(many, 127), 1265, {{1260, 0x7F0004F6, -1}}},
        {pages(many, 199), 1255, {{1250, 1260, -1}}},
        {pages(many, 199), 1265, std::nullopt},
    };
    for (const auto& [document, fc, expected] : cases) {
        TCHPXTbl runs(document, table, {0, uint32(table.size())}, kWrittenFib);
        ASSERT_TRUE(runs.Load());
        const std::optional<PropertyRun> run = runs.GetSprms(fc);
        // The test has to stop on a mismatch, as the lines below read both optionals.
        ASSERT_EQ(run.has_value(), expected.has_value()) << fc;
        if (!run)
            continue;
        const auto [first, limit, record] = *expected;
        EXPECT_EQ(run->fcFirst, first) << fc;
        EXPECT_EQ(run->fcLim, limit) << fc;
        EXPECT_EQ(run->grpprl.empty() ? -1 : run->grpprl[0], record) << fc;
    }
}

// Lookups remember where the last one ended; that must never change what a later one finds.
TEST(WordImportFormatting, FindsTheSameRunWhateverWasLookedUpBefore)
{
    constexpr size_t kPages = 3;
    constexpr size_t kRuns = 40;
    constexpr size_t kRecords = 300;
    // The lengths add up to 10, so the 40 runs of page n cover n * 1000 to n * 1000 + 80. The zero
    // makes runs without bytes, which a lookup has to pass over.
    constexpr int32 kLengths[] = {3, 0, 1, 4, 2};
    ByteBuffer document((kPages + 1) * kPageSize);
    ByteWriter limits;
    ByteWriter numbers;
    for (uint32 number = 1; number <= kPages; number++) {
        // Each run has a record of one byte that tells it from all others.
        uint8* page = document.data() + number * kPageSize;
        int32 bound = int32(number) * 1000;
        StoreLE(page, bound);
        for (size_t run = 0; run < kRuns; run++) {
            bound += kLengths[run % std::size(kLengths)];
            StoreLE(page + (run + 1) * sizeof(int32), bound);
            page[(kRuns + 1) * sizeof(int32) + run * kChpxEntrySize] = uint8((kRecords + 2 * run) / 2);
            page[kRecords + 2 * run] = 1;
            // This gives 40 to 79 on page 1, 80 to 119 on page 2 and 120 to 159 on page 3:
            // distinct, and small enough for a byte.
            page[kRecords + 2 * run + 1] = uint8(number * kRuns + run);
        }
        page[kPageRunCountOffset] = kRuns;
        limits.I32(bound);
        numbers.U32(number);
    }
    // The bounds are 1000, 1080, 2080 and 3080, followed by the three page numbers, so the gap
    // from 1080 to 2000 belongs to page 2.
    const ByteBuffer table = ByteWriter().I32(1000).Bytes(limits.Span()).Bytes(numbers.Span()).Take();
    const auto found = [&](const TCHPXTbl& runs, int64 fc) {
        const std::optional<PropertyRun> run = runs.GetSprms(fc);
        return run ? std::tuple(run->fcFirst, run->fcLim, int(run->grpprl.empty() ? -1 : run->grpprl[0]))
                   : std::tuple(0, 0, -2);
    };

    std::vector<int64> order;
    for (int64 fc = 990; fc < 3200; fc++)
        order.push_back(fc);
    std::vector<std::vector<int64>> orders = {order, {order.rbegin(), order.rend()}, {}};
    // 7919 has no common factor with the 2210 offsets, so each is visited once in a jumping order:
    // 990, 2279, 1358 and so on.
    for (size_t step = 0; step < order.size(); step++)
        orders.back().push_back(order[step * 7919 % order.size()]);

    TCHPXTbl fresh(document, table, {0, uint32(table.size())}, kWrittenFib);
    ASSERT_TRUE(fresh.Load());
    for (const std::vector<int64>& lookups : orders) {
        TCHPXTbl runs(document, table, {0, uint32(table.size())}, kWrittenFib);
        ASSERT_TRUE(runs.Load());
        for (const int64 fc : lookups) {
            // A table made for a single lookup has nothing to remember, so its answer is the one
            // to compare with.
            TCHPXTbl alone(document, table, {0, uint32(table.size())}, kWrittenFib);
            ASSERT_TRUE(alone.Load());
            ASSERT_EQ(found(runs, fc), found(alone, fc)) << fc;
        }
    }
    // Comparing tables with each other cannot show an error common to both, so three answers are
    // fixed. Byte 2004 is in the fourth run of page 2, after 2000 to 2003, an empty run and 2003
    // to 2004.
    EXPECT_EQ(found(fresh, 1000), std::tuple(1000, 1003, int(kRuns)));
    EXPECT_EQ(found(fresh, 2004), std::tuple(2004, 2008, int(2 * kRuns + 3)));
    EXPECT_EQ(found(fresh, 999), std::tuple(0, 0, -2));
}
