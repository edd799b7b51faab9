#pragma once

#include "kit/style/TranslatorStylesTable.h"
#include "rtf/ColorTable.h"
#include "rtf/FontTableRTF.h"
#include "rtf/PropertiesRTF.h"
#include "rtf/TabTable.h"

#include <map>
#include <tuple>

// Turns the properties of RTF text into styles of a style sheet. Equal styles share one entry.
class TStyleMakerRTF {
public:
    // All three must outlive the maker.
    TStyleMakerRTF(TTranslatorStylesTable& styles, TFontTableRTF& fonts, const TColorTable& colors)
        : fStyles(styles), fFonts(fonts), fColors(colors)
    {
    }

    // `tabs` may be null.
    TTranslatorStyle* NewParagraphStyle(const para_prop& paragraph, const TTabTable* tabs);
    TTranslatorStyle* NewCharacterStyle(const char_prop& character);

private:
    // Font and colour as the tables give them now: a file may add to its tables at any point.
    using CharacterKey = std::tuple<uint32, int32, int32, uint8, uint8, uint8>;

    TTranslatorStylesTable& fStyles;
    TFontTableRTF& fFonts;
    const TColorTable& fColors;

    // Most runs repeat an earlier style, and building one only to find that out would take most of the time.
    std::map<std::pair<para_prop, TTabTable>, TTranslatorStyle*> fParagraphStyles;
    std::map<CharacterKey, TTranslatorStyle*> fCharacterStyles;
    int32 fTabsInStyles = 0;
};
