#pragma once

#include "platform/support/Types.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class BFont;

// The classes of font family, numbered as RTF and Word number them.
enum FontFamilyCode : int32 {
    kUnknownFamily,
    kRomanFamily,
    kSwissFamily,
    kModernFamily,
    kScriptFamily,
    kDecorFamily,
    kTechFamily,
    kBidiFamily,
    kFamilyCodeCount
};

// The number of Shift-JIS among the character sets of RTF and Word. Fonts that cover the kana have it.
constexpr int32 kShiftJISCharSet = 128;

// One installed font.
class TFontBE {
public:
    TFontBE(const BFont& font, std::string_view family, std::string_view style);

    // The family, a blank and the style.
    const std::string& GetFontName() const { return fName; }
    uint32 GetFontID() const { return fID; }
    int32 GetFontFamilyCode() const { return fFamilyCode; }
    bool IsFamilyDefault() const { return fIsFamilyDefault; }
    int32 GetCharSet() const { return fCharSet; }

private:
    void setFontFamilyCode(std::string_view family);

    std::string fName;
    uint32 fID;
    int32 fFamilyCode = kUnknownFamily;
    bool fIsFamilyDefault = false;
    int32 fCharSet;
};

// Every installed font, in the platform's order, for mapping the fonts of a foreign document to ours and
// back.
class TFontTable {
public:
    TFontTable();
    virtual ~TFontTable() = default;

    const std::vector<TFontBE>& BeFonts() const { return fFonts; }

    // The id of the font called `name`, else of the regular face of the family of that name, else of that of
    // the installed family that the font configuration declares to have its metrics, else of the last font of
    // `charSet` (unless that is 0), else of the default font for `familyCode`. That default is the first font
    // of the class's default family, else the configuration's font for the class, else the plain font.
    uint32 FindBestMatch(std::string_view name, int32 familyCode, int32 charSet) const;

    // The position in BeFonts(); that of the plain font for an unknown id.
    int32 GetBeFontIndex(uint32 fontID) const;
    int32 GetBeFontCharSet(uint32 fontID) const;

private:
    void loadAllBeFonts();
    void initDefaultFamilies();
    uint32 DefaultFont(int32 familyCode) const;

    std::vector<TFontBE> fFonts;
    std::unordered_map<std::string, uint32> fIDsByName;
    std::unordered_map<uint32, int32> fIndexesByID;
    std::unordered_map<int32, uint32> fIDsByCharSet;
    int32 fPlainIndex = 0;
    std::array<std::optional<uint32>, kFamilyCodeCount>
        fDefaults;  // the first font of each class's default family
};
