#pragma once

#include <string_view>

// A document counts days from 1 January 1970; a workbook counts them from 1900 or from 1904, and
// only the number format tells a date from any other number.

// What a number format makes of a value.
enum class DateKind {
    kNone,
    kTime,  // a date format that shows neither day nor year
    kDate,
};

DateKind FormatDateKind(std::string_view format);

// The document's value for a number read from a workbook. A time of day alone stays as it is.
double DateFromWorkbook(double value, DateKind kind, bool uses1904);

// The number to write, in the 1904 system, for a document's value: the reverse of the above, so a
// time of day alone stays as it is here too.
double DateToWorkbook(double value, DateKind kind);
