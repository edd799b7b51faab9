#pragma once

#include "kit/font/FontTable.h"
#include "platform/support/Errors.h"

#include <map>
#include <optional>

// One entry of an RTF file's font table.
class TFontRTF {
public:
    int32 GetFontNum() const { return fNumber; }
    void SetFontNum(int32 number) { fNumber = number; }

    const std::string& GetFontName() const { return fName; }
    void SetFontName(std::string_view name) { fName = name; }

    // A value that is no FontFamilyCode is ignored.
    int32 GetFontFamily() const { return fFamily; }
    void SetFontFamily(int32 family);

    std::optional<int32> GetCharSet() const { return fCharSet; }
    void SetCharSet(int32 charSet) { fCharSet = charSet; }

    // The installed font that stands in for it, once it has been looked for.
    std::optional<uint32> GetBeFontID() const { return fFontID; }
    void SetBeFontID(uint32 fontID) { fFontID = fontID; }

private:
    int32 fNumber = 0;
    std::string fName;
    int32 fFamily = kUnknownFamily;
    std::optional<int32> fCharSet;
    std::optional<uint32> fFontID;
};

// For reading, the fonts of an RTF file and the installed fonts that match them. For writing, all installed
// fonts, numbered by their position.
class TFontTableRTF : public TFontTable {
public:
    // Each starts a font unless one is being built.
    void SetCurrFontNum(int32 number) { CurrFont().SetFontNum(number); }
    void SetCurrFontFamily(int32 family) { CurrFont().SetFontFamily(family); }
    void SetCurrCharSet(int32 charSet) { CurrFont().SetCharSet(charSet); }
    void SetCurrFontName(std::string_view name) { CurrFont().SetFontName(name); }

    // Completes the font being built, which takes the place of an earlier one with its number. kUnusableInput
    // if there is none.
    [[nodiscard]] status_t AddCurrFont();

    // By font number. An unknown number has the plain font and no character set. A font of the file is
    // matched to an installed one when its id is first asked for, since a file's table often names many more
    // fonts than its text uses.
    uint32 GetBeFontID(int32 number);
    std::optional<int32> GetRTFFontCharSet(int32 number) const;

    // Append \deff and the \fonttbl group to `out`.
    void WriteDefaultFont(std::string& out) const;
    void WriteFontTable(std::string& out) const;

private:
    TFontRTF& CurrFont() { return fCurrent ? *fCurrent : fCurrent.emplace(); }

    std::optional<TFontRTF> fCurrent;
    std::map<int32, TFontRTF> fByNumber;
};
