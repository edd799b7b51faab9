#include "kit/font/CharSets.h"

#include "kit/font/FontTable.h"

#include <algorithm>

namespace {

constexpr int32 kCodePagePC = 437;
constexpr int32 kCodePagePCA = 850;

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

constexpr int32 kMultiByteCodePages[] = {932, 936, 949, 950, 1361};

}  // namespace

std::optional<int32> CodePageOfCharSet(int32 charSet)
{
    for (const auto& [script, codePage] : kScripts) {
        if (script == charSet)
            return codePage;
    }
    return std::nullopt;
}

bool IsSingleByteCodePage(int32 codePage)
{
    return std::ranges::find(kMultiByteCodePages, codePage) == std::end(kMultiByteCodePages);
}
