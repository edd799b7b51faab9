#include "excel/workbook/Dates.h"

#include <string>

namespace {

// 1 January 1970 in the two date systems.
constexpr double kEpochIn1900System = 25569.0;
constexpr double kEpochIn1904System = 24107.0;

bool HasAnyOf(std::string_view text, std::string_view characters)
{
    return text.find_first_of(characters) != std::string_view::npos;
}

bool IsTimeOfDay(double value)
{
    return value >= 0 && value < 1;
}

// Whether a part of a format is a count of time elapsed, such as [h] or [mm].
bool IsElapsedTime(std::string_view part)
{
    return part.size() > 2 && part.front() == '[' && part.find_first_not_of("hHmMsS", 1) == part.size() - 1;
}

// The format without its literal texts, paddings and bracketed locales, colours and conditions. Elapsed
// times stay, brackets and all.
std::string FormatCodes(std::string_view format)
{
    std::string codes;
    for (size_t at = 0; at < format.size(); at++) {
        const char c = format[at];
        if (c == '"' || c == '[') {
            const size_t end = format.find(c == '"' ? '"' : ']', at + 1);
            if (end == std::string_view::npos)
                break;
            if (const std::string_view part = format.substr(at, end + 1 - at); IsElapsedTime(part))
                codes += part;
            at = end;
        } else if (c == '\\' || c == '_' || c == '*') {
            at++;
        } else {
            codes += c;
        }
    }
    return codes;
}

}  // namespace

DateKind FormatDateKind(std::string_view format)
{
    const bool plain = format.find_first_not_of(" ydmhs-/AMP:.") == std::string_view::npos;
    if (plain && HasAnyOf(format, "dym"))
        return HasAnyOf(format, "dy") ? DateKind::kDate : DateKind::kTime;

    // Formats such as [$-409]d\-mmm\-yy;@ show dates too. Taken for plain numbers, their values
    // would move by four years when a workbook of the 1900 system is written again.
    const std::string codes = FormatCodes(format);
    const bool hasDigits = HasAnyOf(codes, "#?") || codes.find('0') < codes.find_first_of("sS");
    const bool isGeneral = HasAnyOf(codes, "nN");  // in whichever language and case
    if (hasDigits || isGeneral)
        return DateKind::kNone;
    if (HasAnyOf(codes, "dyDY"))
        return DateKind::kDate;
    // A duration such as [h]:mm:ss is the same number of days whichever day the workbook counts from.
    if (codes.find('[') != std::string::npos)
        return DateKind::kNone;
    return HasAnyOf(codes, "hHsS") || codes.find("mmm") != std::string::npos ? DateKind::kTime
                                                                             : DateKind::kNone;
}

double DateFromWorkbook(double value, DateKind kind, bool uses1904)
{
    if (kind == DateKind::kNone || IsTimeOfDay(value))
        return value;
    return value - (uses1904 ? kEpochIn1904System : kEpochIn1900System);
}

double DateToWorkbook(double value, DateKind kind)
{
    if (kind == DateKind::kNone || IsTimeOfDay(value))
        return value;
    return value + kEpochIn1904System;
}
