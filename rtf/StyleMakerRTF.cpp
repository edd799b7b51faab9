/*
 * Builds paragraph and character styles from RTF properties and keeps a map of each kind, so that
 * a repeated set of properties gets the style made the first time. A request first forms its key,
 * then looks it up, and only a new key builds a style and passes it to the style sheet. The font
 * and colour tables are asked at every character request, before the lookup.
 */
#include "rtf/StyleMakerRTF.h"

#include <algorithm>
#include <cmath>

namespace {

// The line spacing that old writers give for "automatic".
constexpr int32 kAutomaticLineSpacing = 1000;

// A few bytes make a new paragraph style, which repeats all tab stops in force. Once the styles hold this
// many, far more than any real document's do, further paragraphs go without.
constexpr int32 kMaxTabsInStyles = 500000;

// Gives a multiple of single spacing, never below 1. The sign is dropped: 360 gives 1.5, -480
// gives 2 and 120 gives 1. The value 1000 must be caught first, or it would give about 4.17.
float LineSpacing(int32 twips)
{
    if (twips == kAutomaticLineSpacing)
        return 1;
    return std::max(std::abs(float(twips) / kTwipsPerLine), 1.0F);
}

// Cuts to whole lines, toward zero: 360 twips give 1 and 239 give 0.
float WholeLines(int32 twips)
{
    const int32 lines = twips / kTwipsPerLine;
    return float(lines);
}

std::string CharacterOrNone(char character)
{
    return character != 0 ? std::string(1, character) : std::string();
}

TTranslatorStyle MakeParagraphStyle(const para_prop& paragraph, const TTabTable& tabs)
{
    TTranslatorStyle style;
    style.SetStyleType(kParagraphStyle);
    style.SetLeftIndent(WholePoints(paragraph.leftIndent));
    style.SetRightIndent(WholePoints(paragraph.rightIndent));
    // RTF counts the first indent from the left one, but the style takes their sum: 720 and -360
    // give 360 twips, or 18 points. The sum is made in 64 bits because two large indents could
    // overflow 32.
    style.SetFirstLineIndent(WholePoints(int64(paragraph.leftIndent) + paragraph.firstIndent));
    style.SetParagraphAlignment(paragraph.alignment);
    style.SetLineSpacing(LineSpacing(paragraph.lineSpacing), true);
    style.SetSpaceBefore(WholeLines(paragraph.spaceBefore), true);
    style.SetSpaceAfter(WholeLines(paragraph.spaceAfter), true);
    for (int32 i = 0; i < tabs.TabCount(); i++) {
        const TTab& tab = tabs.GetTab(i);
        style.SetTab(tab.GetPos(), tab.GetType(), tab.GetFillType(), CharacterOrNone(tab.GetAlignChar()),
                     CharacterOrNone(tab.GetFillChar()));
    }
    return style;
}

TTranslatorStyle MakeCharacterStyle(const char_prop& character, uint32 fontID, rgb_color color)
{
    TTranslatorStyle style;
    style.SetStyleType(kCharacterStyle);
    style.SetTextFont(int32(fontID));
    // The size is in half points, so the default of 24 gives 12 points, and 25 gives 12.5.
    style.SetTextSize(float(character.size) / 2);
    style.SetTextFace(character.face, true);
    style.SetTextColor(color, color, B_SOLID_HIGH);
    return style;
}

}  // namespace

TTranslatorStyle* TStyleMakerRTF::NewParagraphStyle(const para_prop& paragraph, const TTabTable* tabs)
{
    // The test comes before the lookup, so past the limit even a paragraph whose tabs are already
    // in a style gets the one without tabs.
    if (fTabsInStyles >= kMaxTabsInStyles)
        tabs = nullptr;
    // A new entry starts with a null style, which marks it as still to be built. The key owns a
    // copy of the tabs, so the caller's table need not live on.
    auto& [key, style] = *fParagraphStyles.try_emplace({paragraph, tabs ? *tabs : TTabTable()}).first;
    if (!style) {
        style = fStyles.ShareStyle(MakeParagraphStyle(paragraph, key.second));
        fTabsInStyles += key.second.TabCount();
    }
    return style;
}

TTranslatorStyle* TStyleMakerRTF::NewCharacterStyle(const char_prop& character)
{
    const uint32 fontID = fFonts.GetBeFontID(character.font);
    const rgb_color color = fColors.GetColor(character.color);
    // Language and replacement length are not in the key, so runs that differ only in these share
    // a style.
    TTranslatorStyle*& style =
        fCharacterStyles[{fontID, character.size, character.face, color.red, color.green, color.blue}];
    if (!style)
        style = fStyles.ShareStyle(MakeCharacterStyle(character, fontID, color));
    return style;
}
