#include "rtf/CodePages.h"

#include "kit/font/FontTable.h"
#include "platform/support/TextEncoding.h"
#include "rtf/PropertiesRTF.h"

namespace {

constexpr int32 kWesternCharSet = 0;

constexpr int32 kCodePagePC = 437;
constexpr int32 kCodePagePCA = 850;

// The character sets that name a script. The others (Western, default, symbol) leave room for the document.
constexpr struct {
    int32 charSet;
    int32 codePage;
} kScripts[] = {
    {77, 10000},  // Mac Roman
    {78, 932},    // Mac Japanese
    {88, 10029},  // Mac Central European
    {89, 10007},  // Mac Cyrillic
    {kShiftJISCharSet, 932},
    {129, 949},   // Korean
    {130, 1361},  // Korean, Johab
    {134, 936},   // simplified Chinese
    {136, 950},   // traditional Chinese
    {161, 1253},  // Greek
    {162, 1254},  // Turkish
    {163, 1258},  // Vietnamese
    {177, 1255},  // Hebrew
    {178, 1256},  // Arabic
    {186, 1257},  // Baltic
    {204, 1251},  // Cyrillic
    {222, 874},   // Thai
    {238, 1250},  // Central European
    {254, kCodePagePC},
    {255, kCodePagePCA},
};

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
    for (const auto& [charSet, codePage] : kScripts) {
        if (encoding.fontCharSet == charSet)
            return ConversionForText(codePage);
    }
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
