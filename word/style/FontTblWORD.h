#pragma once

#include "kit/font/FontTable.h"
#include "word/format/Fib.h"

#include <map>
#include <optional>

class TOLEEntryWriter;

// One font of a Word document's font table.
class TFontWORD {
public:
    TFontWORD() = default;

    // From the bytes that follow the font's length byte.
    TFontWORD(ByteSpan ffn, uint16 nFib);

    const std::string& GetFontName() const { return fName; }
    void SetFontName(std::string_view name);
    uint8 GetFontFamilyCode() const { return fFlags >> kFamilyShift & kFamilyMask; }
    void SetFontFamilyCode(uint8 code)
    {
        fFlags |= code << kFamilyShift;
        fBeFontID.reset();
    }
    uint8 GetFontCharSet() const { return fCharSet; }
    void SetFontCharSet(uint8 charSet)
    {
        fCharSet = charSet;
        fBeFontID.reset();
    }
    // The one of the `installed` fonts that matches this one.
    uint32 GetBeFontID(const TFontTable& installed) const;

    // The length byte, and the bytes that follow it, in the Word 97 layout.
    uint8 GetBytesFFN() const;
    void Write(ByteWriter& out) const;

private:
    static constexpr int kFamilyShift = 4;
    static constexpr uint8 kFamilyMask = 0x07;

    uint8 fFlags = 0;
    uint8 fCharSet = 0;
    std::string fName;
    // Matching asks the platform, and a document asks the id of few of its fonts, so it is found when first
    // asked.
    mutable std::optional<uint32> fBeFontID;
};

// The fonts of a Word document by their font code (ftc), on top of the installed fonts.
class TFontTblWORD : public TFontTable {
public:
    // For writing: holds the three fonts that every document has.
    TFontTblWORD();

    // Reads the table at `where` in the table stream. One that cannot be read is empty.
    TFontTblWORD(ByteSpan tableStream, FcLcb where, uint16 nFib);

    // For a code beyond the table, the plain font and "Default".
    uint32 ConvertFTCtoBeFontID(uint16 ftc) const;
    std::string_view ConvertFTCtoName(uint16 ftc) const;
    std::optional<uint8> ConvertFTCtoCharSet(uint16 ftc) const;  // none beyond the table

    // Append a font and give its code. Once the codes are used up, give that of the first font instead.
    int32 AddFont(std::string_view name);
    int32 AddFont(TFontWORD font);

    // The code of the first font of that name, or -1.
    int32 GetFontIndex(std::string_view name) const;

    // Appends the table to the table stream.
    FcLcb Write(TOLEEntryWriter& tableStream) const;

private:
    std::vector<TFontWORD> fWordFonts;
    // Only writing looks fonts up by name, so the index is made when it first does.
    mutable std::optional<std::map<std::string, int32, std::less<>>> fCodesByName;
};
