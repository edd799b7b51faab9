/*
 * Turns the properties that a style of the suite states into lists of Word sprms, one for the
 * paragraph and one for the characters. Each helper asks the style for its properties and appends
 * a sprm where there is an answer, so what the style leaves open stays open in Word too. The lists
 * depend on the style alone, except that fonts and applied styles are written as numbers from the
 * font table, which may grow on the way, and from the style sheet.
 */
#include "word/style/SprmList.h"

#include "kit/style/TranslatorStyle.h"
#include "word/format/Sprm.h"
#include "word/style/FontTblWORD.h"
#include "word/style/StyleSheetWORD.h"

#include <cmath>

namespace {

// A tab takes a position and a descriptor; the sprm's length byte also counts the two counts before them.
constexpr int32 kTabSize = sizeof(int16) + sizeof(uint8);
constexpr int32 kTabCountsSize = 2;
// The length has to fit in a byte: (255 - 2) / 3 gives 84 tabs, whose sprm states a length of 2 +
// 84 * 3 = 254.
constexpr int32 kMaxTabsInSprm = (UINT8_MAX - kTabCountsSize) / kTabSize;
constexpr int32 kMaxTabs = UINT8_MAX;

// Drops the fraction and holds the value to 16 bits. A NaN is caught first, because clamping lets
// it through and converting it to an integer is undefined.
int16 Truncate(float value)
{
    return std::isnan(value) ? int16(0) : int16(std::clamp<float>(value, INT16_MIN, INT16_MAX));
}

// At 20 twips a point, 36 points become 720, while 2000 points would be 40000 and are held at
// 32767.
int16 Twips(float value, bool inLines = false)
{
    return Truncate(value * float(inLines ? kTwipsPerLine : kTwipsPerPoint));
}

void PutIndents(ByteWriter& out, const TTranslatorStyle& style)
{
    float left = 0;
    if (style.GetLeftIndent(left))
        GetSprm(out, sprmPDxaLeft, Twips(left));
    // Word counts the first line from the left indent. With a left indent of 36 points and a first
    // line at 18, this writes -18 points, a hanging indent.
    if (float first = 0; style.GetFirstLineIndent(first))
        GetSprm(out, sprmPDxaLeft1, Twips(first - left));
    if (float right = 0; style.GetRightIndent(right))
        GetSprm(out, sprmPDxaRight, Twips(right));
}

void PutTabs(ByteWriter& out, const TTranslatorStyle& style, int32 first, int32 count)
{
    // No tabs are deleted and `count` are added. All positions come before the descriptors, which
    // are therefore gathered apart. Two tabs give a length of 8: two counts, four bytes of
    // positions and two descriptors.
    out.U16(sprmPChgTabsPapx).U8(kTabCountsSize + kTabSize * count).U8(0).U8(count);
    ByteBuffer descriptors;
    for (int32 i = first; i < first + count; i++) {
        float position = 0;
        int32 type = 0;
        int32 fill = 0;
        style.GetTab(i, position, type, fill);
        out.I16(Twips(position));
        const uint8 leader = fill == kLineFillType        ? kLineLeader
                             : fill == kCharacterFillType ? kDottedLeader
                                                          : 0;
        descriptors.push_back((type & kTabKindMask) | leader);
    }
    out.Bytes(descriptors);
}

void PutSpacing(ByteWriter& out, const TTranslatorStyle& style)
{
    float value = 0;
    bool inLines = false;
    if (style.GetSpaceBefore(value, inLines))
        GetSprm(out, sprmPDyaBefore, Twips(value, inLines));
    if (style.GetSpaceAfter(value, inLines))
        GetSprm(out, sprmPDyaAfter, Twips(value, inLines));
    // The second number tells Word how to read the first: 1 for a multiple of single spacing, 0
    // for a distance.
    if (style.GetLineSpacing(value, inLines))
        out.U16(sprmPDyaLine).I16(Twips(value, inLines)).I16(inLines ? 1 : 0);
}

// A face is written on where the style turns it on, and off where the style turns it off, since the style
// that the run applies may have it on.
void PutFaces(ByteWriter& out, const TTranslatorStyle& style)
{
    int32 face = 0;
    int32 mask = 0;
    style.GetTextFace(face, mask);
    // `on` is used only if one of the bits is on. Faces that share a sprm must go through one
    // call, or switching one off would undo the other: with double underline on and single
    // underline off, a separate call for the single one would write a zero.
    const auto put = [&](int32 bits, uint16 opcode, uint8 on) {
        if ((face & bits) != 0)
            GetSprm(out, opcode, on);
        else if ((mask & bits) != 0)
            GetSprm(out, opcode, 0);
    };
    put(kBoldFace, sprmCFBold, 1);
    put(kItalicFace, sprmCFItalic, 1);
    put(kStrikeoutFace, sprmCFStrike, 1);
    // If both faces of a pair are on, single underline and superscript win.
    put(kUnderlineFace | kDoubleUnderlineFace, sprmCKul,
        (face & kUnderlineFace) != 0 ? kSingleUnderline : kDoubleUnderline);
    put(kSuperscriptFace | kSubscriptFace, sprmCIss,
        (face & kSuperscriptFace) != 0 ? kSuperscript : kSubscript);
}

void PutFont(ByteWriter& out, const TTranslatorStyle& style, TFontTblWORD& fonts)
{
    std::string family;
    std::string face;
    if (!style.FindProperty(kTextFontProperty) || !style.GetTextFont(family, face))
        return;
    int32 code = fonts.GetFontIndex(family);
    if (code < 0)
        code = fonts.AddFont(family);
    // Word keeps three font codes for a run and picks among them by the character, so they all get
    // the same one.
    for (const uint16 opcode : {sprmCRgFtc0, sprmCRgFtc1, sprmCRgFtc2})
        GetSprm(out, opcode, code);
}

// Compares squared distances in red, green and blue. Of equally near colours the first in the
// table wins, and the index is counted from the table's start, so the result is at least 1.
int32 NearestColor(rgb_color color)
{
    const auto distance = [&](rgb_color other) {
        const int32 red = other.red - color.red;
        const int32 green = other.green - color.green;
        const int32 blue = other.blue - color.blue;
        return red * red + green * green + blue * blue;
    };
    // Index 0 is no colour of its own.
    return int32(std::ranges::min_element(word_colors.begin() + 1, word_colors.end(), {}, distance)
                 - word_colors.begin());
}

}  // namespace

ByteBuffer GetParaSPRMList(const TTranslatorStyle& style)
{
    ByteWriter out;
    PutIndents(out, style);
    // Left alignment too, for a paragraph whose style has another.
    if (int32 alignment = kParagraphLeft; style.GetParagraphAlignment(alignment))
        GetSprm(out, sprmPJc, alignment);
    // Tabs beyond the 255th are dropped. The rest are split among sprms: 200 tabs go out as 84, 84
    // and 32.
    const int32 tabs = std::min(style.CountTabs(), kMaxTabs);
    for (int32 first = 0; first < tabs; first += kMaxTabsInSprm)
        PutTabs(out, style, first, std::min(tabs - first, kMaxTabsInSprm));
    PutSpacing(out, style);
    return out.Take();
}

ByteBuffer GetCharSPRMList(const TTranslatorStyle& style, TFontTblWORD& fonts, const TStyleSheetWORD& styles)
{
    ByteWriter out;
    StyleType type = kCharacterStyle;
    style.GetStyleType(type);
    // The applied style goes first, so that the sprms after it change what it sets.
    if (std::string_view name; type == kCharacterStyle && style.GetApplyStyleName(name))
        GetSprm(out, sprmCIstd, styles.GetStyleIndex(name));
    PutFaces(out, style);
    // Word counts text size in half points, so 10.5 points are written as 21.
    if (float size = 0; style.GetTextSize(size))
        GetSprm(out, sprmCHps, Truncate(2 * size));
    PutFont(out, style, fonts);

    rgb_color high;
    rgb_color low;
    if (pattern fill; style.GetTextColor(high, low, fill))
        GetSprm(out, sprmCIco, NearestColor(high));
    return out.Take();
}

ByteBuffer GetSPRMList(const TTranslatorStyle& style, TFontTblWORD& fonts, const TStyleSheetWORD& styles)
{
    return ByteWriter().Bytes(GetCharSPRMList(style, fonts, styles)).Bytes(GetParaSPRMList(style)).Take();
}
