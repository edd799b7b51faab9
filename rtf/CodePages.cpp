#include "rtf/CodePages.h"

#include "kit/font/CharSets.h"
#include "platform/support/TextEncoding.h"
#include "rtf/PropertiesRTF.h"

namespace {

constexpr int32 kCodePagePC = 437;
constexpr int32 kCodePagePCA = 850;

// RTF is written in ASCII, so only a code page in which ASCII stands for itself can be meant.
std::optional<int32> ConversionForText(int32 codePage)
{
    const std::optional<int32> conversion = ConversionForCodePage(codePage);
    switch (conversion.value_or(B_MS_WINDOWS_CONVERSION)) {
    case B_UNICODE_CONVERSION:
    case B_UNICODE_LE_CONVERSION:
    case B_JIS_CONVERSION: return std::nullopt;
    default: return conversion;
    }
}

std::optional<int32> DeclaredConversion(const TEncodingRTF& encoding)
{
    if (const std::optional<int32> codePage =
            CodePageOfCharSet(encoding.fontCharSet.value_or(kDefaultCharSet)))
        return ConversionForText(*codePage);
    if (encoding.language == kLanguageJapanese)
        return B_SJIS_CONVERSION;
    if (encoding.documentCharSet == kCharSetMac)
        return B_MAC_ROMAN_CONVERSION;
    if (encoding.fontCharSet == kWesternCharSet)
        return B_MS_WINDOWS_CONVERSION;
    if (encoding.codePage != 0)
        return ConversionForText(encoding.codePage);
    if (encoding.documentCharSet != kCharSetANSI)
        return ConversionForText(encoding.documentCharSet == kCharSetPC ? kCodePagePC : kCodePagePCA);
    return std::nullopt;
}

}  // namespace

int32 ChooseConversion(const TEncodingRTF& encoding)
{
    return DeclaredConversion(encoding).value_or(B_MS_WINDOWS_CONVERSION);
}
