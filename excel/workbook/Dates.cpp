#include "excel/workbook/Dates.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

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

// Where the code that begins at `at` ends: a quoted text or a bracket runs to its closing mark, and an
// escape, a padding or a fill takes the character after it.
size_t CodeEnd(std::string_view format, size_t at)
{
    const char c = format[at];
    if (c == '"' || c == '[') {
        const size_t end = format.find(c == '"' ? '"' : ']', at + 1);
        return end == std::string_view::npos ? format.size() : end + 1;
    }
    return std::min(format.size(), at + (c == '\\' || c == '_' || c == '*' ? 2 : 1));
}

// The sections of a format, between the semicolons that are no part of a text or an escape.
std::vector<std::string_view> Sections(std::string_view format)
{
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t at = 0; at < format.size(); at = CodeEnd(format, at)) {
        if (format[at] == ';') {
            sections.push_back(format.substr(start, at - start));
            start = at + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

// Whether a section shows some number of a day or more: false for one under a condition such as [<1],
// which leaves those to the sections after it.
bool ShowsDays(std::string_view section)
{
    constexpr std::string_view kComparisons = "<>=";
    for (size_t at = 0; at < section.size(); at = CodeEnd(section, at)) {
        const std::string_view code = section.substr(at, CodeEnd(section, at) - at);
        if (code.size() < 3 || code.front() != '[' || code.back() != ']'
            || kComparisons.find(code[1]) == std::string_view::npos)
            continue;
        const std::string_view condition = code.substr(1, code.size() - 2);
        const std::string_view comparison = condition.substr(0, condition.find_first_not_of(kComparisons));
        const std::string_view number = condition.substr(comparison.size());
        double bound = 0;
        if (std::from_chars(number.data(), number.data() + number.size(), bound).ec != std::errc())
            return true;
        if (comparison == "<")
            return bound > 1;
        return (comparison != "<=" && comparison != "=") || bound >= 1;
    }
    return true;
}

// The kind of one section of a format.
DateKind SectionDateKind(std::string_view format)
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

}  // namespace

// Dates, times and numbers take the kind of the section that shows positive numbers, as in Excel: where
// a first section shows only numbers below a day, the next one. The others show negative numbers, zero
// and texts, which move with no date.
DateKind FormatDateKind(std::string_view format)
{
    const std::vector<std::string_view> sections = Sections(format);
    const auto shown = std::ranges::find_if(sections, ShowsDays);
    return SectionDateKind(shown == sections.end() ? sections.front() : *shown);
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
