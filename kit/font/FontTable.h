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
// back. Listing them all costs more than the import of a small document, whose few fonts can be matched by
// asking the platform for each name, so the list is made only when it is asked for, or once matching has
// asked the platform about as often as listing would. The answers are the same either way. Like the rest of a
// translation's objects, a table serves one thread at a time.
class TFontTable {
public:
    TFontTable() = default;
    virtual ~TFontTable() = default;

    const std::vector<TFontBE>& BeFonts() const { return Listed().fonts; }

    // The id of the font called `name`, else of the regular face of the family of that name, else of that of
    // the installed family that the font configuration declares to have its metrics, else of the last font of
    // `charSet` (unless that is 0), else of the default font for `familyCode`. That default is the first font
    // of the class's default family, else the configuration's font for the class, else the plain font.
    uint32 FindBestMatch(std::string_view name, int32 familyCode, int32 charSet) const;

    // The position in BeFonts(); that of the plain font for an unknown id.
    int32 GetBeFontIndex(uint32 fontID) const;
    int32 GetBeFontCharSet(uint32 fontID) const;

private:
    struct List {
        std::vector<TFontBE> fonts;
        std::unordered_map<std::string, uint32> idsByName;
        std::unordered_map<uint32, int32> indexesByID;
        std::optional<uint32> lastKanaFont;
        int32 plainIndex = 0;
        // The first font of each class's default family.
        std::array<std::optional<uint32>, kFamilyCodeCount> defaults;
    };

    // About what listing asks of the platform on a machine with a few dozen fonts.
    static constexpr size_t kQuestionsBeforeListing = 256;

    const List& Listed() const;
    static List ListAllBeFonts();
    std::optional<uint32> FindName(std::string_view name) const;
    std::optional<uint32> FirstOfDefaultFamily(int32 familyCode) const;
    uint32 DefaultFont(int32 familyCode) const;
    bool MayAsk(size_t questions) const;

    mutable std::optional<List> fList;
    mutable size_t fQuestionsLeft = kQuestionsBeforeListing;
};
