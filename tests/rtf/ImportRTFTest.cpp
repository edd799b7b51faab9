/*
 * Converts short RTF texts to 'WORD' streams with Translate, reads them back into a TTranslatorDoc
 * and compares the text and the style runs. Imported does both steps and hands out the parts of
 * the single sheet. Runs walks the runs of a part and prints each through one of the Describe
 * functions, so expectations are plain strings such as "bold:2". ExpectTexts covers cases where
 * only the text matters. Tests of failing input call Convert directly, because Imported expects
 * success.
 */
#include "kit/doc/TranslatorDoc.h"
#include "kit/doc/TranslatorPart_WP.h"
#include "kit/stream/BlockStreamReader.h"
#include "platform/interface/Font.h"
#include "tests/support/Translation.h"

#include <sstream>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Describe = void (*)(const TTranslatorStyle&, std::ostream&);

// The document that an RTF file imports as.
class Imported {
public:
    // The stream and the reader go away when the constructor returns, so the document must not
    // depend on them after Read.
    explicit Imported(const std::string& rtf)
    {
        const Translated result = Convert(&Translate, 'RTF ', rtf, 'WORD');
        EXPECT_EQ(result.status, B_OK);
        BMemoryIO stream(AsBytes(result.output));
        TBlockStreamReader reader(stream);
        EXPECT_EQ(reader.OpenStream(), B_OK);
        EXPECT_EQ(fDoc.Read(reader), B_OK);
        // Throws because the accessors rely on sheet 0, and because gtest's ASSERT macros return
        // from the function, which does not compile in a constructor.
        if (fDoc.Sheets() != 1)
            throw std::runtime_error("not one sheet");
    }

    // The reference leads into fDoc. With a temporary, as in Imported(rtf).Main(), it may be used
    // until the end of the full expression and must not be stored.
    const TTranslatorPart_WP& Main() const { return AsText(fDoc.SheetPtr(0)->MainPartPtr()); }
    const TTranslatorPart_WP& Header() const { return AsText(fDoc.SheetPtr(0)->HeaderPartPtr()); }
    const TTranslatorPart_WP& Footer() const { return AsText(fDoc.SheetPtr(0)->FooterPartPtr()); }
    int32 Styles() const { return fDoc.StylesTable().CountItems(); }

private:
    static const TTranslatorPart_WP& AsText(const TTranslatorPart* part)
    {
        if (!part)
            throw std::runtime_error("no such part");
        // Casting to a reference throws std::bad_cast for a part of another kind, so a wrong part
        // ends the test just as a missing one does.
        return dynamic_cast<const TTranslatorPart_WP&>(*part);
    }

    TTranslatorDoc fDoc;
};

std::string InFile(std::string_view body)
{
    return "{\\rtf1 " + std::string(body) + "}";
}

// Each run as its text, a colon and a description of its style. The runs must cover the text exactly.
std::vector<std::string> Runs(const TTranslatorPart_WP& part, StyleType type, Describe describe)
{
    // Both kinds of run are fetched by index through the same signature, so one loop serves both.
    // The number of runs found so far is the next index, and a null style ends the loop.
    const auto runAt = type == kParagraphStyle ? &TTranslatorPart_WP::ParagraphStylePtr
                                               : &TTranslatorPart_WP::CharacterStylePtr;
    std::vector<std::string> runs;
    int32 covered = 0;
    int32 begin = 0;
    int32 end = 0;
    while (const TTranslatorStyle* style = (part.*runAt)(int32(runs.size()), &begin, &end)) {
        StyleType found = 0;
        EXPECT_TRUE(style->GetStyleType(found) && found == type);
        // std::exchange stores the end of this run and returns that of the previous one, so a gap
        // or an overlap fails here. Runs 0–1 and 1–2 compare 0 with 0, then 1 with 1.
        EXPECT_EQ(begin, std::exchange(covered, end));
        std::ostringstream out;
        out << part.Text().substr(begin, end - begin) << ':';
        describe(*style, out);
        runs.push_back(out.str());
    }
    // A part without runs is accepted, since unformatted text has none.
    EXPECT_TRUE(runs.empty() || covered == part.TotalLength());
    return runs;
}

// The face is a sum of bits: 2 bold, 4 italic, 8 underline, 16 double underline, 32 strikeout, 64
// superscript, 128 subscript. Text with none of them reports 1, not 0.
void Face(const TTranslatorStyle& style, std::ostream& out)
{
    int32 face = 0;
    int32 mask = 0;
    style.GetTextFace(face, mask);
    out << face;
}

void Font(const TTranslatorStyle& style, std::ostream& out)
{
    BFont font;
    style.GetFont(font);
    std::string family;
    std::string name;
    font.GetFamilyAndStyle(&family, &name);
    out << family << ' ' << name << ' ' << font.Size();
}

void Color(const TTranslatorStyle& style, std::ostream& out)
{
    rgb_color high;
    rgb_color low;
    pattern fill;
    style.GetTextColor(high, low, fill);
    out << int(high.red) << ',' << int(high.green) << ',' << int(high.blue);
}

// Left, first-line and right indent, and the alignment.
void Layout(const TTranslatorStyle& style, std::ostream& out)
{
    for (const auto get : {&TTranslatorStyle::GetLeftIndent, &TTranslatorStyle::GetFirstLineIndent,
                           &TTranslatorStyle::GetRightIndent}) {
        // Starts at a value that the tests do not expect, so a getter that sets nothing is
        // noticed.
        float indent = -1;
        (style.*get)(indent);
        out << indent << ' ';
    }
    int32 alignment = -1;
    style.GetParagraphAlignment(alignment);
    out << alignment;
}

// Between the lines, before and after.
void Spacing(const TTranslatorStyle& style, std::ostream& out)
{
    for (const uint32 kind : {kLineSpacingProperty, kSpaceBeforeProperty, kSpaceAfterProperty}) {
        float value = -1;
        bool flag = false;
        // The flag must be set for each of the three kinds; the value then counts lines, not
        // points.
        EXPECT_TRUE(style.GetParagraphSpacing(kind, value, flag) && flag);
        out << ' ' << value;
    }
}

// Of each: position, type, fill type, align character and fill character.
void Tabs(const TTranslatorStyle& style, std::ostream& out)
{
    for (int32 i = 0; i < style.CountTabs(); i++) {
        float position = 0;
        int32 type = 0;
        int32 fillType = 0;
        uchar align = 0;
        uchar fill = 0;
        // Both characters may come back as NUL, which is printed as 0 to keep the expected strings
        // readable.
        style.GetTab(i, position, type, fillType, &align, &fill);
        out << '(' << position << ' ' << type << ' ' << fillType << ' ' << char(align ? align : '0')
            << char(fill ? fill : '0') << ')';
    }
}

// The body goes inside the {\rtf1 } group that InFile adds; the text is the expected UTF-8.
struct TextCase {
    const char* body;
    const char* text;
};

void ExpectTexts(std::initializer_list<TextCase> cases)
{
    for (const auto& [body, text] : cases)
        EXPECT_EQ(Imported(InFile(body)).Main().Text(), text) << body;
}

std::string Repeated(std::string_view text, size_t count)
{
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

}  // namespace

TEST(ImportRTF, PlainTextMakesOneSheetWithoutRuns)
{
    // Text without formatting leaves the tables of properties and styles empty, and the part
    // carries no runs.
    EXPECT_EQ(DumpStream(Convert(&Translate, 'RTF ', "{\\rtf1 Hello}", 'WORD').output),
              ".sty{prpA{arr#=0} styA{arr#=0}} .asi=0 arr#=1 .sht{kind=WORD main{kind=WORD text=\"Hello\" "
              "col#=1}}");
}

TEST(ImportRTF, ControlWordsGiveTheirCharacters)
{
    // Raw line ends and control bytes vanish but a raw tab stays, and a backslash before a line
    // end acts as \par. One space after a control word belongs to the word, so of two spaces one
    // remains. \cell gives a tab and \row a line feed. The literal for \line is split in two
    // because \x would take the following b as another hex digit.
    ExpectTexts({
        {"a\r\nb\x02\tc\\par d\\\ne\\\rf", "ab\tc\nd\ne\nf"},
        {R"(\{\}\\\lquote\rquote\ldblquote\rdblquote\bullet)", R"({}\''""*)"},
        {R"(a\line b\page c\sect d)", "a\x01"
                                      "b\fc\nd"},
        {R"(a\emdash b\endash c\~d\_e\-f)", "a—b–c\u00A0d\u2011ef"},
        {R"(\trowd\cellx900 a\cell b\cell\row c)", "a\tb\t\nc"},
        {R"(a\unknown-12  b\tab1x)", "a b\tx"},
        {R"(a\chdate\chtime\chpgn b)", "ab"},
        {R"(a\parbutfarlongerthananycontrolwordmaybe123456789012345678901234567890 b)", "ab"},
    });
}

// Long runs of text are scanned many bytes at a time, so each byte that ends or interrupts one is tried at
// every place in a run and in the bytes that follow a first stop.
TEST(ImportRTF, ARunOfTextEndsOrSkipsAtEachOfItsBytes)
{
    const struct {
        std::string_view stop;
        std::string_view shown;
    } stops[] = {
        {"\n", ""},
        {"\r", ""},
        {"\x01", ""},
        {"\x1f", ""},
        {"\t", "\t"},
        {"\\tab ", "\t"},
        {"{}", ""},
        {"{x}", "x"},
        {"\x7f", "\x7f"},
        {"\xe9", "\xc3\xa9"},
        {"\\'e9", "\xc3\xa9"},
    };
    // These 40 characters suffice for the longest body, 20 before the stop and 19 after it. "\\tab
    // " carries its own space, so that the letters after it do not join the control word.
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789 ;.,";
    for (const auto& [stop, shown] : stops) {
        for (size_t at = 0; at <= 20; at++) {
            for (const size_t rest : {size_t(0), size_t(3), size_t(19)}) {
                const std::string before = letters.substr(0, at);
                const std::string after = letters.substr(at, rest);
                const std::string body = before + std::string(stop) + after;
                EXPECT_EQ(Imported(InFile(body)).Main().Text(), before + std::string(shown) + after) << body;
            }
        }
    }
}

// The rows of a table in a cell are paragraphs like those of the outer table, and the text that stands in for
// them in readers that know no nested tables is left out.
TEST(ImportRTF, NestedTablesArriveAsTheOuterOnesDo)
{
    // \nestcell gives a tab and \nestrow a line feed. \nestrow counts inside \nesttableprops, also
    // one group deeper, and on its own, while \nonesttables is left out with or without \*.
    ExpectTexts({
        {R"(\trowd\cellx900\pard\intbl\itap2 Deep A\nestcell Deep B\nestcell{\*\nesttableprops\trowd\cellx400 )"
         R"(\nestrow}{\nonesttables\par}\pard\intbl outer\cell\row)",
         "Deep A\tDeep B\t\nouter\t\n"},
        {R"(\itap3 x\nestcell{\*\nesttableprops\nestrow}{\nonesttables x\par}\itap2 y\nestcell{\*\nesttableprops )"
         R"({\trowd\nestrow}}{\nonesttables y\par}\itap1 z\cell\row)",
         "x\t\ny\t\nz\t\n"},
        {R"(a\nestcell{\nesttableprops\trowd\cellx400\nestrow}{\*\nonesttables b\par}c\cell\row)",
         "a\t\nc\t\n"},
        {R"(a\nestcell\nestrow b\cell\row)", "a\t\nb\t\n"},
    });
}

TEST(ImportRTF, LeavesOutGroupsThatAreNotBodyText)
{
    // An unknown word hides its group only after \*, and a known one such as \b does not hide it
    // even then. \bin3 takes the three bytes after its space as data, braces included, so in }}{}
    // just the last brace closes the group.
    ExpectTexts({
        {R"(a{\*\unknown b{c}\par\sect\u65?}d)", "ad"},
        {R"(a{\unknown b}{\*\b c}d)", "abcd"},
        {R"(a{\info{\title t}}{\stylesheet{\b S;}}{\footnote n}{\headerl h}{\footerf f}b)", "ab"},
        {R"(a{\pict\macpict\picw1 0011ff}{\shp x{\*\shpinst{\pict\pngblip 89504e47}}}b)", "ab"},
        {R"(a{\*\objdata\bin3 }}{}b{\pict\bin2 }\}c)", "abc"},
        {R"(a{\*\data\bin0 }b)", "ab"},
        // Style numbers are known, so a \* before them keeps the text of the group; the style sheet has none.
        {R"(a{\stylesheet{\*\cs7 T;}{\*\ds8 S;}{\*\ts9\tsrowd N;}}{\loch\f2\i0\*\cs7\cf0 b}{\*\ds8 c}{\*\ts9 d}e)",
         "abcde"},
    });
}

TEST(ImportRTF, FieldsShowTheirResultsExceptPageNumbers)
{
    // A field whose instruction is PAGE loses its result, but PAGEREF, which begins alike, keeps
    // it. A page field nested in the instruction of another field does not make the outer one a
    // page number: the sum still shows 2.
    ExpectTexts({
        {R"(a{\field x{\*\fldinst HYPERLINK "u"}{\fldrslt link}}b)", "alinkb"},
        {R"(a{\field{\*\fldinst { PAGE \\* Arabic}}{\fldrslt 3}}{\field{\*\fldinst PAGEREF x}{\fldrslt 4}})",
         "a4"},
        {R"({\field{\*\fldinst {if }{\field{\*\fldinst A}{\fldrslt 1}} = 1}{\fldrslt yes}})", "yes"},
        {R"({\field{\*\fldinst =({\field{\*\fldinst page}{\fldrslt 1}}+1)}{\fldrslt 2}})", "2"},
    });
}

TEST(ImportRTF, UnicodeEscapesReplaceTheirStandIns)
{
    ExpectTexts({
        {R"(\u8364?a\u-3913\'3fb\u233?\u48 0)", "€a\uF0B7bé0"},
        {R"(\uc0\u8364 a{\uc2\u8364 \'80 ?b}\u8364 c)", "€a€b€c"},
        {R"(\u8364\par\u a)", "€\na"},
        {R"({\*\x}{\uc5\u8364}a\u8364{b}{\u8364\'8}c)", "€a€b€c"},
        {R"(\u-10179?\u-8704?\uc0\u55357 \u56832 )", "😀😀"},
        {R"(\uc0\u-10179 a\u-8704\u-10179)", "?a??"},
    });
}

TEST(ImportRTF, EightBitTextIsReadInTheDeclaredCodePage)
{
    // The charset of the current font comes before \ansicpg, which serves fonts that declare none:
    // with 1250 in force, \'f8 is ř in \f0, ш in \f1 and ø in \f2. \deff names the font used
    // before any \f and after \plain. Unusable code pages such as 1200 or 99999 fall back to
    // Western text. \mac wins over the \ansicpg and charset 0 beside it.
    ExpectTexts({
        {R"(\ansi\'93a\'E9\'94)", "“aé”"},
        {"\\'e9\t\xE8\\'e9\xE8", "é\tèéè"},
        {R"(\ansicpg1251\'c4\'e0)", "Да"},
        {R"(\ansicpg1250{\fonttbl{\f0 A;}{\f1\fcharset204 B;}{\f2\fcharset0 C;}}\'f8\f1\'f8\f2\'f8)", "řшø"},
        {R"(\deff1{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset161 B;}}\'e1\f0\'e1\plain\'e1)", "αáα"},
        // ASCII reads as itself in any code page, and a NUL is dropped from any run.
        {R"(a\'00b\'00\par c\'e9\'00d{\fonttbl{\f1\fcharset128 J;}}\f1 x\'00y\\z)", "ab\ncédxy\\z"},
        // A font may be declared after text that uses it.
        {R"(\f1\'e9{\fonttbl{\f1\fcharset204 B;}}\'e9\f0\'e9\f1\'e9)", "éйéй"},
        {R"(\ansicpg1200\'e9a\ansicpg99999\'e9)", "éaé"},
        {R"(\ansicpg65001\'c3\'a9)", "é"},
        {R"(\mac\ansicpg1252{\fonttbl{\f0\fcharset0 A;}}\'8e)", "é"},
        {R"(\pc\'9b\pca\'9b)", "¢ø"},
        {R"(\deflang1041\'82\'a0)", "あ"},
        // The second byte of a character may be a letter or a backslash, and may start a new line.
        {"{\\fonttbl{\\f0\\fcharset128 A;}}\\'83A\\'95\\\\\\'82\n\\'a0", "ア表あ"},
    });
}

TEST(ImportRTF, CharacterRunsCoverTheWholeText)
{
    const auto faces = [](const std::string& rtf) {
        return Runs(Imported(rtf).Main(), kCharacterStyle, Face);
    };
    EXPECT_THAT(faces(R"({\rtf1 {\b bold} plain})"), ElementsAre("bold:2", " plain:1"));
    // The bits add up: d has underline 8 and strikeout 32, which makes 40, and g adds subscript
    // 128 to the 16 and 64 of f, which makes 208.
    EXPECT_THAT(faces(R"({\rtf1\b\i \'e9\b0 b\i0 c\ulw\strike d\ulnone5 e\plain\uldb\super f{\sub g}})"),
                ElementsAre("é:6", "b:4", "c:1", "d:40", "e:32", "f:80", "g:208"));
    EXPECT_THAT(faces(R"({\rtf1\uldb\sub a\nosupersub b\ulnone c})"), ElementsAre("a:144", "b:16", "c:1"));
    // Formatting inside a skipped group leaves no trace, so the part has no runs.
    EXPECT_THAT(faces(R"({\rtf1 a{\*\skipped\b\fs9 b}c})"), IsEmpty());
    EXPECT_THAT(faces(R"({\rtf1 a{\*\cs7\b b}c})"), ElementsAre("a:1", "b:2", "c:1"));
    EXPECT_THAT(faces(R"({\rtf1\b cut short)"), ElementsAre("cut short:2"));
    // Equal styles are shared: three hundred pieces of text need just bold and plain, and \lang1
    // adds no style of its own.
    EXPECT_EQ(Imported(InFile(Repeated(R"({\b a}b{\lang1 c})", 100))).Styles(), 2);
}

TEST(ImportRTF, FontsAndColoursComeFromTheTables)
{
    // The second declaration of \f1 replaces the first. Names that are not installed are matched
    // by family or charset: \fmodern gives Courier 10 BT and charset 128 gives Kana Gothic. Nested
    // groups add nothing to a name, an undeclared font gives Swis721 BT, and \fs without a number
    // gives 12 points.
    const Imported fonts(R"({\rtf1{\fonttbl{\f1\fswiss Old;}\f1\fnil Dutch801 Rm BT Regular;\f2\fmodern Mono;
{\f3\fcharset128{\*\panose 00}Mincho{\*\falt X};}}\f1 a\f2\fs21 b\f3\fs c\f9 d})");
    EXPECT_THAT(Runs(fonts.Main(), kCharacterStyle, Font),
                ElementsAre("a:Dutch801 Rm BT Regular 12", "b:Courier 10 BT Regular 10.5",
                            "c:Kana Gothic Regular 12", "d:Swis721 BT Regular 12"));
    // A font that a later table replaces stays that of the text before.
    const Imported replaced(R"({\rtf1{\fonttbl{\f1\fswiss Old;}{\f2\fmodern Mono;}}\f1 a\f2 b
{\fonttbl{\f1\fnil Dutch801 Rm BT Regular;}}\f1 c})");
    EXPECT_THAT(
        Runs(replaced.Main(), kCharacterStyle, Font),
        ElementsAre("a:Swis721 BT Regular 12", "b:Courier 10 BT Regular 12", "c:Dutch801 Rm BT Regular 12"));

    // The first two entries are empty and read as black, as do indices outside the table.
    // Components keep their low eight bits, so 258 becomes 2.
    const Imported colors(
        R"({\rtf1{\colortbl;;\red255\green1\blue258;\blue9;}\cf1 a\cf2 b\cf3 c\cf4 d\cf-1 e})");
    EXPECT_THAT(Runs(colors.Main(), kCharacterStyle, Color),
                ElementsAre("a:0,0,0", "b:255,1,2", "c:0,0,9", "d:0,0,0", "e:0,0,0"));
}

TEST(ImportRTF, ParagraphStylesCarryLayoutSpacingAndTabs)
{
    const auto runs = [](const char* body, Describe describe) {
        return Runs(Imported(InFile(body)).Main(), kParagraphStyle, describe);
    };
    // Twips are divided by 20 and cut down, so \ri39 gives 1. The first-line indent is reported
    // from the margin: 36 - 18 = 18 for \fi-360 and 36 + 18 = 54 for \fi360.
    EXPECT_THAT(runs(R"(\li720\fi-360\qc7 a\par\fi360\ri39\qr b\par{\qj c\par}\pard d)", Layout),
                ElementsAre("a\n:36 18 0 1", "b\n:36 54 1 2", "c\n:36 54 1 3", "d:0 0 0 0"));
    // Numbers beyond 32 bits stop at the limits: 2147483647 / 20 is about 1.07374e+08, and the
    // first line is the sum of two such values.
    EXPECT_THAT(runs(R"(\li99999999999\fi2147483647\ri-99999999999 a)", Layout),
                ElementsAre("a:1.07374e+08 2.14748e+08 -1.07374e+08 0"));
    // A line is 240 twips: 360 gives 1.5, and 479 is cut to one whole line for the space after.
    // The sign of \sl is dropped. \sl1000, more than four lines, gives 1, as does \sl without a
    // number.
    EXPECT_THAT(runs(R"(\sl360\sb480\sa479 a\par\sl-480 b\par\sl1000 c\par\sl d)", Spacing),
                ElementsAre("a\n: 1.5 2 1", "b\n: 2 2 1", "c\n: 1 2 1", "d: 1 2 1"));
    // Alignment and leader words hold for the next \tx and are then used up, so the stop at 39
    // twips is plain. \pard removes the stops as well as a leader still waiting, here \tleq.
    EXPECT_THAT(runs(R"(\tqc\tldot\tx2880 a\par{\tx39 b\par}\pard\tqdec\tlhyph\tx20\tqr\tlth\tx40 c\par)"
                     R"(\tleq\pard\tx60 d)",
                     Tabs),
                ElementsAre("a\n:(144 1 2 0.)", "b\n:(144 1 2 0.)(1 0 0 00)", "c\n:(1 3 2 .-)(2 2 2 0_)",
                            "d:(3 0 0 00)"));
}

// Whatever ends it, a paragraph has the paragraph properties in force at its end, however often they changed
// on the way: those of a group that closed before the end are gone.
TEST(ImportRTF, AParagraphTakesThePropertiesInForceAtItsEnd)
{
    const struct {
        const char* body;
        Describe describe;
        std::vector<std::string> runs;
    } cases[] = {
        {R"(\pard\qc First\line\pard\qr second\par)", Layout, {"First\x01second\n:0 0 0 2"}},
        {R"(\qc a\li720\par\pard b\fi-360\ri360\sect\pard\qr c\cell\qj d\cell\row e\qc)",
         Layout,
         {"a\n:36 36 0 1", "b\n:0 -18 18 0", "c\td\t\n:0 0 0 3", "e:0 0 0 1"}},
        {R"(a\sl360\sb480\sa240\par\pard b)", Spacing, {"a\n: 1.5 2 1", "b: 1 0 0"}},
        {R"(a\tx720\par\pard b{\tqr\tx1440 c}\par)", Tabs, {"a\n:(36 0 0 00)", "bc\n:"}},
        // Changes that come to nothing by the end leave the paragraph as it was.
        {R"(\qc a\qr b\qc\par\pard{\qj c}\par)", Layout, {"ab\n:0 0 0 1", "c\n:0 0 0 0"}},
        {R"(a{\qr b}\par)", Layout, {}},
        // Line feeds that the text spells out end paragraphs too; a unit that merely holds one does not.
        {R"(a\qc\'0ab\qr\u10?c\u266?\qj d)", Layout, {"a\n:0 0 0 1", "b\n:0 0 0 2", "cĊd:0 0 0 3"}},
    };
    for (const auto& [body, describe, runs] : cases)
        EXPECT_EQ(Runs(Imported(InFile(body)).Main(), kParagraphStyle, describe), runs) << body;

    // At the end of the document, not after it; in a header, at the end of the header.
    EXPECT_THAT(Runs(Imported(R"({\rtf1 {\qr a}\qc b})").Main(), kParagraphStyle, Layout),
                ElementsAre("ab:0 0 0 1"));
    EXPECT_THAT(Runs(Imported(R"({\rtf1 \qr a)").Main(), kParagraphStyle, Layout), ElementsAre("a:0 0 0 2"));
    // The \qr inside the header group holds for the header's last paragraph and does not reach the
    // main text.
    const Imported header(R"({\rtf1 a{\header\qc b\qr}c\par d})");
    EXPECT_THAT(Runs(header.Header(), kParagraphStyle, Layout), ElementsAre("b:0 0 0 2"));
    EXPECT_THAT(Runs(header.Main(), kParagraphStyle, Layout), IsEmpty());
}

TEST(ImportRTF, TheFirstHeaderAndFooterArePartsWithRunsOfTheirOwn)
{
    const Imported doc(
        R"({\rtf1 a{\i b{\header\qc\b top\sect}c}{\header second}{\footer end}{\footer second}d})");
    // The header splits the italic text around it into two runs, though b and c are neighbours in
    // the text.
    EXPECT_THAT(Runs(doc.Main(), kCharacterStyle, Face), ElementsAre("a:1", "b:4", "c:4", "d:1"));
    EXPECT_THAT(Runs(doc.Main(), kParagraphStyle, Layout), IsEmpty());
    // 6 is the italic of the surrounding group plus the header's own bold; \sect ends a paragraph
    // here too.
    EXPECT_THAT(Runs(doc.Header(), kCharacterStyle, Face), ElementsAre("top\n:6"));
    EXPECT_THAT(Runs(doc.Header(), kParagraphStyle, Layout), ElementsAre("top\n:0 0 0 1"));
    EXPECT_EQ(doc.Footer().Text(), "end");
}

// Reading ends where the group that holds the document closes, but the braces of the whole file are counted.
TEST(ImportRTF, TheDocumentEndsWithItsGroupAndUnmatchedBracesBringOneWarning)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the NUL bytes, which a conversion from a plain literal would cut off.
    // Braces that \bin takes as data are not counted, even after the document has ended.
    const struct {
        std::string_view rtf;
        const char* text;
        int warnings;
    } cases[] = {
        {"{\\rtf1 {a}b}", "ab", 0},
        {"{\\rtf1 a\\par}Stray bytes\\par\\", "a\n", 0},
        {"{\\rtf1 a}\0\0\0"sv, "a", 0},
        {"{\\rtf1 a}{\\rtf1 b}", "a", 0},
        {"{\\rtf1 a{\\rtf1 b}c} d", "abc", 0},
        {"{\\rtf1 a}{\\*\\data\\bin2 }}}", "a", 0},
        {"a{b}c", "abc", 0},  // text that holds no document is read to its end
        {"{\\rtf1 a}}}b", "a", 1},
        {"{\\rtf1 a}{b", "a", 1},
        {"{\\rtf1 {a{b\\fi-3", "ab", 1},
    };
    for (const auto& [rtf, text, warnings] : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(Imported(std::string(rtf)).Main().Text(), text) << rtf;
        const std::string said = testing::internal::GetCapturedStderr();
        // Counts every line on stderr, so two surplus braces must still give one message and
        // balanced input none at all.
        EXPECT_EQ(std::ranges::count(said, '\n'), warnings) << rtf;
        EXPECT_EQ(said.find("improper RTF (unmatched braces)") != said.npos, warnings > 0);
    }
}

TEST(ImportRTF, BinaryDataWithoutCountIsEmpty)
{
    // The size of the control word before it must not become the count.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Imported(R"({\rtf1 \fs30 {\bin xx} abc})").Main().Text(), "xx abc");
    // A minus without digits is no count either, while the \bin2 after it does take its two braces
    // as data.
    EXPECT_EQ(Imported(R"({\rtf1 \fs30 {\pict\bin-\bin2 {}}a})").Main().Text(), "a");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ImportRTF, MalformedInputFailsWithItsStatus)
{
    // Status 3 stands for input that stops inside a control word, status 2 for a font entry
    // without a font and for \' without hex digits. In the last case the document has already
    // closed, so what follows does no harm.
    const struct {
        const char* rtf;
        status_t status;
    } cases[] = {
        {R"({\rtf1 a\)", 3},      {R"({\rtf1 a\fi-)", 3},    {R"({\rtf1{\fonttbl;}})", 2},
        {R"({\rtf1 \'\par})", 2}, {R"({\rtf1}\fi-3)", B_OK},
    };
    for (const auto& [rtf, status] : cases)
        EXPECT_EQ(Convert(&Translate, 'RTF ', rtf, 'WORD').status, status) << rtf;
}

TEST(ImportRTF, HostileCountsCostNoMoreThanTheFileHolds)
{
    // A count larger than the remaining input takes just what is left, including the closing
    // braces.
    EXPECT_EQ(Imported(R"({\rtf1 a{\pict\bin2147483647 xy}})").Main().Text(), "a");

    // Recursion per group could exhaust the stack at this depth. The bold has to survive the
    // million closing braces, so that a and b form one run.
    const Imported deep(InFile("{\\b" + Repeated("{", 1000000) + "a" + Repeated("}", 1000000) + "b}c"));
    EXPECT_THAT(Runs(deep.Main(), kCharacterStyle, Face), ElementsAre("ab:2", "c:1"));

    std::string rulers;
    // Without \pard the stops pile up from paragraph to paragraph, and the changing \li keeps the
    // styles from being shared. Unlimited lists would add up to 1 + 2 + … + 10000, about 50
    // million stops. Instead paragraph 1000 holds 64 and the last one none.
    for (int32 i = 0; i < 10000; i++)
        rulers += "\\tx20\\li" + std::to_string(i * 20) + " a\\par";
    const Imported tabbed(InFile(rulers));
    EXPECT_EQ(tabbed.Main().ParagraphStylePtr(1000)->CountTabs(), 64);
    EXPECT_EQ(tabbed.Main().ParagraphStylePtr(9999)->CountTabs(), 0);
}
