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

// The format without its literal texts, paddings and bracketed locales, colours and conditions.
std::string FormatCodes(std::string_view format)
{
    std::string codes;
    for (size_t at = 0; at < format.size(); at++) {
        const char c = format[at];
        if (c == '"' || c == '[') {
            at = format.find(c == '"' ? '"' : ']', at + 1);
            if (at == std::string_view::npos)
                break;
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
    return codes.find("mmm") != std::string::npos ? DateKind::kTime : DateKind::kNone;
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
