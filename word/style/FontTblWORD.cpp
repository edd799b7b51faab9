/*
 * Reads a Word document's font table, answers questions about its fonts by code, and writes a
 * table in the Word 97 layout. A font's code is its position, so reading and adding both go
 * through AddFont, which appends. Two answers are cached: the matching installed font, dropped
 * when the font's name, family or character set is set, and an index by name, made at the first
 * lookup and kept up as fonts are added.
 */
#include "word/style/FontTblWORD.h"

#include "kit/font/CharSets.h"
#include "kit/font/UTF8.h"
#include "platform/interface/Font.h"
#include "word/format/StreamWriting.h"
#include "word/format/WordText.h"

namespace {

// The flags, the weight, the character set and the index of an alternative name.
constexpr size_t kFixedFieldsSize = 5;

// Word 97 adds the PANOSE numbers and a font signature.
constexpr size_t kMatchingFieldsSize = 10 + 24;

constexpr size_t kMaxNameUnits = 65;
constexpr size_t kMaxNameSize = 255;

constexpr struct {
    std::string_view name;
    uint8 family;
    uint8 charSet;
} kStandardFonts[] = {
    {"Times New Roman", kRomanFamily, 0},
    {"Symbol", kRomanFamily, kSymbolCharSet},
    {"Arial", kSwissFamily, 0},
};

// Stored names and looked-up names are both cut here, so that an overlong name still finds its
// font. The cut falls between characters: where a three-byte character takes bytes 254 to 256, the
// size starts at 255, meets a continuation byte there and drops to 254.
std::string_view CutName(std::string_view name)
{
    size_t size = std::min(name.size(), kMaxNameSize);
    while (size > 0 && size < name.size() && !IS_CHAR_START_UTF8(name[size]))
        size--;
    return name.substr(0, size);
}

}  // namespace

TFontWORD::TFontWORD(ByteSpan ffn, uint16 nFib)
{
    ByteCursor in(ffn);
    fFlags = in.U8();
    in.Skip(sizeof(int16));  // the weight
    fCharSet = in.U8();
    // The name starts at byte 5, or in Word 97 at 5 + 34 = 39.
    in.Seek(kFixedFieldsSize + (IsWord97(nFib) ? kMatchingFieldsSize : 0));
    // A name is written whole, in the code page of its own character set.
    const std::optional<int32> codePage = CodePageOfCharSet(fCharSet);
    const int32 conversion = codePage ? ConversionForCodePage(*codePage).value_or(B_MS_WINDOWS_CONVERSION)
                                      : B_MS_WINDOWS_CONVERSION;
    SetFontName(DecodeName(in.BytesUpTo(kMaxNameUnits * sizeof(char16_t)), nFib, conversion));
}

// The first match is kept whatever table a later call passes, so a font has to be asked with the
// same table throughout.
uint32 TFontWORD::GetBeFontID(const TFontTable& installed) const
{
    if (!fBeFontID)
        fBeFontID = installed.FindBestMatch(fName, GetFontFamilyCode(), GetFontCharSet());
    return *fBeFontID;
}

void TFontWORD::SetFontName(std::string_view name)
{
    fName = CutName(name);
    fBeFontID.reset();
}

// Has to agree with what Write puts out, since a reader steps to the next font by this length. A
// name of five two-byte units makes 5 + 34 + 10 + 2 = 51.
uint8 TFontWORD::GetBytesFFN() const
{
    return kFixedFieldsSize + kMatchingFieldsSize + EncodeName(fName, kMaxNameUnits).size()
           + sizeof(char16_t);
}

void TFontWORD::Write(ByteWriter& out) const
{
    out.U8(fFlags).I16(0).U8(fCharSet).U8(0).Zeros(kMatchingFieldsSize);
    out.Text(EncodeName(fName, kMaxNameUnits)).U16(0);
}

TFontTblWORD::TFontTblWORD()
{
    // The codes follow the order of the array, so Times New Roman gets 0, the code that AddFont
    // also gives once the codes run out.
    for (const auto& [name, family, charSet] : kStandardFonts) {
        TFontWORD font;
        font.SetFontName(name);
        font.SetFontFamilyCode(family);
        font.SetFontCharSet(charSet);
        AddFont(std::move(font));
    }
}

TFontTblWORD::TFontTblWORD(ByteSpan tableStream, FcLcb where, uint16 nFib)
{
    ByteCursor in(where.In(tableStream).value_or(ByteSpan()));
    // Word 6 states the table's length here, which the fonts never outnumber.
    const size_t count = in.U16();
    const uint16 extraDataSize = IsWord97(nFib) ? in.U16() : 0;
    // A Word 97 table that announces extra data is not read at all; its codes then count as beyond
    // the table.
    while (extraDataSize == 0 && fWordFonts.size() < count && !in.AtEnd())
        AddFont(TFontWORD(in.BytesUpTo(in.U8()), nFib));
}

uint32 TFontTblWORD::ConvertFTCtoBeFontID(uint16 ftc) const
{
    return ftc < fWordFonts.size() ? fWordFonts[ftc].GetBeFontID(*this) : be_plain_font->FamilyAndStyle();
}

std::optional<uint8> TFontTblWORD::ConvertFTCtoCharSet(uint16 ftc) const
{
    return ftc < fWordFonts.size() ? std::optional(fWordFonts[ftc].GetFontCharSet()) : std::nullopt;
}

// The view points into the font's own name, so adding a font, which may move the others in memory,
// can invalidate it.
std::string_view TFontTblWORD::ConvertFTCtoName(uint16 ftc) const
{
    return ftc < fWordFonts.size() ? std::string_view(fWordFonts[ftc].GetFontName()) : "Default";
}

int32 TFontTblWORD::AddFont(std::string_view name)
{
    TFontWORD font;
    font.SetFontName(name);
    return AddFont(std::move(font));
}

int32 TFontTblWORD::AddFont(TFontWORD font)
{
    const auto code = int32(fWordFonts.size());
    if (code == UINT16_MAX)
        return 0;
    // The name is indexed before the font is moved from. An existing entry stays, so the first of
    // several fonts with one name keeps it.
    if (fCodesByName)
        fCodesByName->emplace(font.GetFontName(), code);
    fWordFonts.push_back(std::move(font));
    return code;
}

int32 TFontTblWORD::GetFontIndex(std::string_view name) const
{
    if (!fCodesByName) {
        fCodesByName.emplace();
        for (size_t code = 0; code < fWordFonts.size(); code++)
            fCodesByName->emplace(fWordFonts[code].GetFontName(), int32(code));
    }
    const auto found = fCodesByName->find(CutName(name));
    return found != fCodesByName->end() ? found->second : -1;
}

FcLcb TFontTblWORD::Write(TOLEEntryWriter& tableStream) const
{
    ByteWriter out;
    out.U16(fWordFonts.size()).U16(0);
    for (const TFontWORD& font : fWordFonts)
        font.Write(out.U8(font.GetBytesFFN()));
    return AppendStructure(tableStream, out.Span());
}
