/*
 * Builds 'WORD' streams from a short text notation, converts them with Translate to 'RTF ' and
 * compares the result literally. Exported runs the conversion, Body cuts away the header and the
 * last brace, and BodyOfPart and RunFrom supply the notation around a part and a run, so most
 * tests state just what matters to them. The later tests also start from RTF, ask TColorTable
 * directly, or call writeBitmap on an exporter without a document.
 */
#include "rtf/ExportRTF.h"

#include "kit/stream/BlockStreamReader.h"
#include "platform/translation/TranslationUtils.h"
#include "rtf/ColorTable.h"
#include "rtf/ScannerRTF.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StreamNotation.h"
#include "tests/support/Translation.h"

#include <gmock/gmock.h>

namespace {

// Body searches for this exact text to find where the header stops, so a change to the end of the
// header has to be made here as well as in the header test.
constexpr std::string_view kEndOfHeader = "\\sectd\\pard\\plain\\uc1\n";

std::string Exported(std::string_view notation)
{
    const Translated result = Convert(&Translate, 'WORD', BuildStream('WORD', notation), 'RTF ');
    EXPECT_EQ(result.status, B_OK);
    return result.output;
}

// What lies between the header and the closing brace.
std::string Body(std::string_view notation)
{
    const std::string rtf = Exported(notation);
    EXPECT_TRUE(rtf.ends_with('}'));
    const size_t start = rtf.find(kEndOfHeader) + kEndOfHeader.size();
    // One byte less than the remainder, which drops the brace that closes the whole document.
    return rtf.substr(start, rtf.size() - start - 1);
}

std::string BodyOfPart(const std::string& blocks)
{
    return Body(".sht{main{kind=WORD " + blocks + "}}");
}

std::string RunFrom(int begin, const std::string& properties)
{
    return "sRun{rbeg=" + std::to_string(begin) + " styl{prpA{" + properties + "}}}";
}

}  // namespace

TEST(ExportRTF, TheHeaderListsTheInstalledFontsAndThePalette)
{
    // An empty notation still yields a complete document: the closing brace follows the header at
    // once.
    const std::string rtf = Exported("");
    EXPECT_THAT(rtf,
                testing::StartsWith("{\\rtf1\\ansi\\deflang1033\\deflangfe1041\\deff9\n"
                                    "{\\fonttbl{\\f0\\fmodern \\fcharset0 Courier 10 BT Regular;}{\\f1"));
    EXPECT_THAT(rtf, testing::HasSubstr(R"({\f8\fnil \fcharset128 Kana Gothic Regular;})"
                                        R"({\f9\fswiss \fcharset0 Swis721 BT Regular;})"));
    // The colour table opens with an empty entry, which takes index 0, so black is 1, blue 2 and
    // red 6. These positions are the numbers that \cf and GetColorIndex use, and reordering the
    // palette would change both.
    EXPECT_THAT(
        rtf,
        testing::EndsWith(
            ";}}\n"
            R"({\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red0\green255\blue0;)"
            R"(\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;\red255\green255\blue255;)"
            R"(\red0\green0\blue128;\red0\green128\blue128;\red0\green128\blue0;\red128\green0\blue128;)"
            R"(\red128\green0\blue0;\red128\green128\blue0;\red128\green128\blue128;\red192\green192\blue192;})"
            "\n"
            R"(\paperw12240\paperh15840\margt1440\margb1440\margl1440\margr1440)"
            R"(\widowctrl\ftnbj\ftnrestart\ftnstart1\pgnstart1\deftab720\linemod0\linex0\cols1\colsx0)"
            "\\sectd\\pard\\plain\\uc1\n}"));
}

TEST(ExportRTF, OnlyTheBodyTextOfTheActiveSheetIsWritten)
{
    // In the first case .asi=1 selects the second sheet; its header is left out and its empty line
    // becomes a paragraph of its own. In the second, the scPG item at offset 1 replaces that ?
    // with its text, in a group of its own, while the ? at the scFN item stays. The others have no
    // active sheet with a text part: an index past the last sheet, a wrong kind of sheet or part,
    // or no part. They succeed with an empty body.
    const struct {
        const char* stream;
        const char* body;
    } cases[] = {
        {R"(.asi=1 .sht{main{kind=WORD text="a"}} .sht{head{kind=WORD text="h"} main{kind=WORD text=r"b\n\nc"}})",
         "\\pard{\\plain b\\par}\n\\pard{\\plain \\par}\n\\pard{\\plain c\\par}\n"},
        {R"(.sht{main{kind=WORD text=r"a??" misc{kind=scPG indx=1 text="{7}"} misc{kind=scFN indx=2}}})",
         "\\pard{\\plain a}{\\plain \\{7\\}}{\\plain ?\\par}\n"},
        {R"(.asi=1 .sht{main{kind=WORD text="a"}})", ""},
        {R"(.sht{main{kind=WORD text="a"} kind=SPRD})", ""},
        {R"(.sht{main{kind=SPRD} kind=WORD})", ""},
        {R"(.sht{kind=WORD})", ""},
    };
    for (const auto& [stream, body] : cases)
        EXPECT_EQ(Body(stream), body) << stream;
}

TEST(ExportRTF, AStreamThatCannotBeReadWritesNothing)
{
    std::string stream = BuildStream('WORD', R"(.sht{main{kind=WORD text=r"abcdefgh"}})");
    // The cut falls inside the stream. The output must then be empty, without even the header.
    stream.resize(stream.size() - 20);
    const Translated result = Convert(&Translate, 'WORD', stream, 'RTF ');
    EXPECT_EQ(result.status, B_ERROR);
    EXPECT_EQ(result.output, "");
}

TEST(ExportRTF, TextIsEscapedForItsFont)
{
    const struct {
        const char* text;
        const char* western;
        const char* japanese;
    } cases[] = {
        {"A{}\\\\t", "A\\{\\}\\\\\t", R"(\'41\'7b\'7d\'5c\'09)"},
        {R"(\x01\x0C)", R"(\line \page )", R"(\line \page )"},
        {R"(\xC2\xAD-\xE2\x80\x91)", R"(\--\_)", R"(\-\'2d\_)"},  // the optional and non-breaking hyphens
        {"é¥あ", R"(\'e9\'a5\u12354?)", R"(\u233?\u165?\'82\'a0)"},
        {"€\uF0B7😀", R"(\u8364?\u-3913?\u-10179?\u-8704?)", R"(\u8364?\u-3913?\u-10179?\u-8704?)"},
        // As \'93 it would be read as a quotation mark.
        {R"(\xC2\x93)", R"(\u147?)", R"(\u147?)"},
        {R"(\xE2\x82)", "??", R"(\'3f\'3f)"},
    };
    for (const auto& [text, western, japanese] : cases) {
        const std::string block = "text=r\"" + std::string(text) + "\" ";
        EXPECT_EQ(BodyOfPart(block), "\\pard{\\plain " + std::string(western) + "\\par}\n");
        EXPECT_EQ(BodyOfPart(block + "cRns{" + RunFrom(0, R"(TFon{name="Kana Gothic"})") + "}"),
                  "\\pard{\\plain\\f8 " + std::string(japanese) + "\\par}\n");
    }
}

TEST(ExportRTF, EachRunStatesItsOwnCharacterProperties)
{
    // Sizes are written in half points and cut down: 10.8 gives 21.6, hence \fs21, and 1e30 stops
    // at the largest 32-bit integer. Face 254 is the sum of the seven bits from 2 to 128, one for
    // each word from \b to \sub. The last run has no properties and takes over nothing from those
    // before it.
    EXPECT_EQ(
        BodyOfPart(
            R"(text=r"abcé" cRns{)"
            + RunFrom(0,
                      R"(TFon{name="Courier 10 BT"} TSiz{valu=10.8f} TCol{valu{high=r"\xFF\x00\x00\xFF"}})")
            + RunFrom(1, "TFac{0=254 1=1} TSiz{valu=1e30f}") + RunFrom(2, R"(TFon{name="Kana Gothic"})")
            + RunFrom(3, "") + "}"),
        R"(\pard{\plain\f0\fs21\cf6 a}{\plain\fs2147483647\b\i\ul\uldb\strike\super\sub b})"
        R"({\plain\f8 \'63}{\plain \'e9\par})"
        "\n");
}

TEST(ExportRTF, RunsStateWhatTheyTakeFromTheirNamedStyles)
{
    // Styles refer to these properties by position: 0 is the font, 1 the size 12, 2 bold, 3 the
    // alignment, 4 italic, 5 the size 10 and 6 the left indent.
    const std::string pool = R"(TFon{name="Courier 10 BT"} TSiz{valu=12f} TFac{0=2} PAlg{valu=1s} TFac{0=4})"
                             R"( TSiz{valu=10f} PLef{valu=36f})";
    // "Heading" gets its font, size and indent through "Normal". "Loop" names itself as its base,
    // so following the chain has to stop at a style already visited.
    const std::string styles = R"(styl{kind=Para name="Normal" prIA{indx=0 indx=1 indx=6}})"
                               R"(styl{kind=Para name="Heading" BASE="Normal" prIA{indx=2 indx=3}})"
                               R"(styl{name="Emphasis" BASE="Default Paragraph Font" prIA{indx=4}})"
                               R"(styl{name="Default Paragraph Font" prIA{indx=5}})"
                               R"(styl{kind=Para name="Loop" BASE="Loop"})";
    const std::string runs = R"(pRns{sRun{rbeg=0 styl{kind=Para APLY="Heading" prpA{PAlg{valu=0s}}}})"
                             R"( sRun{rbeg=3 styl{kind=Para APLY="Loop" prpA{}}}})"
                             R"( cRns{sRun{rbeg=0 styl{prpA{}}})"
                             R"( sRun{rbeg=1 styl{APLY="Emphasis" prpA{TFac{0=2 1=0}}}}})";
    // The run's own PAlg overrides the one from "Heading", and 36 points of indent become \li720.
    // The letter b keeps the font and size of its paragraph style, takes italic from "Emphasis"
    // and switches off the inherited bold with 1=0. The size 10 of "Default Paragraph Font" would
    // show as \fs20 but is not written. The font number follows the face: Courier 10 BT is \f1 in
    // bold and \f2 in italic.
    EXPECT_EQ(Body(".sty{prpA{" + pool + "} styA{" + styles + "}} .sht{main{kind=WORD text=r\"ab\\nc\" "
                   + runs + "}}"),
              "\\pard\\ql\\li720{\\plain\\f1\\fs24\\b a}{\\plain\\f2\\fs24\\i b\\par}\n"
              "\\pard\\ql{\\plain\\i c\\par}\n");
}

TEST(ExportRTF, ParagraphsStateTheirAlignmentAndIndents)
{
    // A round trip: the RTF is imported first, so the exporter has to give back the same twips
    // that the importer turned into points.
    const std::string stream =
        Convert(&Translate, 'RTF ', R"({\rtf1\qc\li720\fi-360\ri20 a\par\pard\qr b\par\qj c\par})", 'WORD')
            .output;
    EXPECT_THAT(Convert(&Translate, 'WORD', stream, 'RTF ').output,
                testing::EndsWith("\\pard\\qc\\li720\\fi-360\\ri20{\\plain a\\par}\n"
                                  "\\pard\\qr\\li0\\fi0\\ri0{\\plain b\\par}\n"
                                  "\\pard\\qj\\li0\\fi0\\ri0{\\plain c\\par}\n}"));
    // -1.09 points are -21.8 twips, cut towards zero to -21.
    EXPECT_EQ(BodyOfPart(R"(text=r"a" pRns{)" + RunFrom(0, "PInd{valu=-1.09f}") + "}"),
              "\\pard\\ql\\fi-21{\\plain a\\par}\n");
}

TEST(ExportRTF, ColoursFallIntoThePalette)
{
    // Near neighbours mark the borders between entries: a red of 193 still gives the bright red 6,
    // while 192 gives the dark red 13. Index 0 is the empty first entry, given here to very dark
    // grey and to a brown.
    const struct {
        rgb_color color;
        int32 index;
    } cases[] = {
        {{63, 63, 63}, 0},  {{250, 250, 250}, 8}, {{250, 250, 240}, 16}, {{160, 160, 160}, 15},
        {{193, 30, 30}, 6}, {{0, 255, 0}, 4},     {{0, 0, 255}, 2},      {{0, 255, 255}, 3},
        {{255, 0, 255}, 5}, {{255, 255, 0}, 7},   {{0, 0, 97}, 9},       {{0, 128, 255}, 10},
        {{0, 128, 0}, 11},  {{128, 0, 128}, 12},  {{192, 30, 30}, 13},   {{128, 128, 0}, 14},
        {{100, 70, 30}, 0},
    };
    for (const auto& [color, index] : cases)
        EXPECT_EQ(TColorTable::GetColorIndex(color), index) << testing::PrintToString(color);
}

TEST(ExportRTF, ABitmapBecomesAJPEGPicture)
{
    const std::unique_ptr<BBitmap> bitmap =
        BTranslationUtils::GetBitmap(SourcePath("tests/fixtures/images/halves.png").string());
    ASSERT_TRUE(bitmap);
    BMallocIO input;
    BMallocIO output;
    // The input is empty, since writeBitmap gets its picture as an argument.
    TBlockStreamReader reader(input);
    ASSERT_EQ(TExportRTF(reader, output).writeBitmap(*bitmap), B_OK);

    constexpr std::string_view kOpening = R"({\pict\jpegblip\picw32\pich16 )";
    const std::string_view rtf = AsText(output.Buffer());
    // ffd9 is the marker that ends a JPEG, so the data must be complete before the group closes.
    ASSERT_TRUE(rtf.starts_with(kOpening) && rtf.ends_with("ffd9}")) << rtf;
    std::string jpeg;
    TScannerRTF(rtf.substr(kOpening.size())).ReadHex(jpeg, SIZE_MAX);
    BMemoryIO data(AsBytes(jpeg));
    const std::unique_ptr<BBitmap> decoded = BTranslationUtils::GetBitmap(&data);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Bounds(), bitmap->Bounds());

    constexpr int kLoss = 8;
    // Compares the first and the last pixel byte by byte, within the loss that JPEG brings.
    for (const size_t corner : {size_t(0), bitmap->Bits().size() - BBitmap::kBytesPerPixel}) {
        for (size_t at = corner; at < corner + BBitmap::kBytesPerPixel; at++)
            EXPECT_NEAR(decoded->Bits()[at], bitmap->Bits()[at], kLoss) << at;
    }
}
