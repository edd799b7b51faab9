#include "word/format/WordText.h"

#include "kit/font/CharSets.h"
#include "platform/support/TextEncoding.h"
#include "platform/support/Unicode.h"
#include "word/format/Fib.h"

namespace {

constexpr uint16 kPrimaryLanguageMask = 0x03FF;

// Languages by their primary number, and some by the whole, whose script is not that of the others.
constexpr struct {
    uint16 language;
    int32 codePage;
} kLanguageCodePages[] = {
    {0x0C1A, 1251},  // Serbian in Cyrillic
    {0x082C, 1251},  // Azeri in Cyrillic
    {0x0843, 1251},  // Uzbek in Cyrillic
    {0x01, 1256},    // Arabic
    {0x02, 1251},    // Bulgarian
    {0x05, 1250},    // Czech
    {0x08, 1253},    // Greek
    {0x0D, 1255},    // Hebrew
    {0x0E, 1250},    // Hungarian
    {0x15, 1250},    // Polish
    {0x18, 1250},    // Romanian
    {0x19, 1251},    // Russian
    {0x1A, 1250},    // Croatian, and Serbian in Latin
    {0x1B, 1250},    // Slovak
    {0x1C, 1250},    // Albanian
    {0x1E, 874},     // Thai
    {0x1F, 1254},    // Turkish
    {0x20, 1256},    // Urdu
    {0x22, 1251},    // Ukrainian
    {0x23, 1251},    // Belarusian
    {0x24, 1250},    // Slovenian
    {0x25, 1257},    // Estonian
    {0x26, 1257},    // Latvian
    {0x27, 1257},    // Lithuanian
    {0x29, 1256},    // Farsi
    {0x2A, 1258},    // Vietnamese
    {0x2C, 1254},    // Azeri in Latin
    {0x2F, 1251},    // Macedonian
    {0x3F, 1251},    // Kazakh
    {0x43, 1254},    // Uzbek in Latin
    {0x44, 1251},    // Tatar
};

std::optional<int32> CodePageOfLanguage(uint16 language)
{
    for (const uint16 key : {language, uint16(language & kPrimaryLanguageMask)}) {
        for (const auto& [known, codePage] : kLanguageCodePages) {
            if (known == key)
                return codePage;
        }
    }
    return std::nullopt;
}

// Text is read a character position at a time, so only a code page of one byte a character will do.
std::optional<int32> TextConversionOf(std::optional<int32> codePage)
{
    return codePage && IsSingleByteCodePage(*codePage) ? ConversionForCodePage(*codePage) : std::nullopt;
}

}  // namespace

std::string DecodeName(ByteSpan stored, uint16 nFib, int32 conversion)
{
    std::string name;
    convert_to_utf8(IsWord97(nFib) ? B_UNICODE_LE_CONVERSION : conversion, AsText(stored), name,
                    kReadSubstitute);
    return std::string(UpToNul(name));
}

int32 Word6TextConversion(std::optional<uint8> fontCharSet, std::optional<uint16> language,
                          uint16 documentLanguage)
{
    // Symbols are no script's letters; they keep the code page in which Word shows them.
    const int32 charSet = fontCharSet.value_or(kDefaultCharSet);
    if (charSet == kWesternCharSet || charSet == kSymbolCharSet)
        return B_MS_WINDOWS_CONVERSION;
    if (const std::optional<int32> conversion = TextConversionOf(CodePageOfCharSet(charSet)))
        return *conversion;
    for (const std::optional<uint16> stated : {language, std::optional(documentLanguage)}) {
        if (const std::optional<int32> conversion = TextConversionOf(CodePageOfLanguage(stated.value_or(0))))
            return *conversion;
    }
    return B_MS_WINDOWS_CONVERSION;
}

HighBytes HighBytesOf(int32 conversion)
{
    HighBytes characters;
    for (size_t i = 0; i < characters.size(); i++) {
        const auto byte = char(kFirstHighByte + i);
        std::string converted;
        convert_to_utf8(conversion, std::string_view(&byte, 1), converted, kReadSubstitute);
        std::string_view character = converted;
        const char32_t decoded = TakeUTF8(character).value_or(kReadSubstitute);
        characters[i] = decoded <= UINT16_MAX && character.empty() ? char16_t(decoded) : kReadSubstitute;
    }
    return characters;
}

std::string EncodeName(std::string_view name, size_t maxUnits)
{
    std::string units;
    convert_from_utf8(B_UNICODE_LE_CONVERSION, name, units);
    size_t size = std::min(units.size(), maxUnits * sizeof(char16_t));
    if (IsLowSurrogate(ByteCursor(AsBytes(units), size).U16()))
        size -= sizeof(char16_t);
    units.resize(size);
    return units;
}
