#pragma once

#include "platform/support/Types.h"

#include <string>
#include <string_view>

// The texts of constants, which cells and formulas share.

enum BiffError : uint8 {
    kNullError = 0x00,
    kDivisionError = 0x07,
    kValueError = 0x0F,
    kReferenceError = 0x17,
    kNameError = 0x1D,
    kNumberError = 0x24,
    kNotAvailableError = 0x2A,
};

struct TErrorValue {
    std::string_view text;
    BiffError code;  // what the text is written as in a formula
    bool exact;      // BIFF has this very error, not only a related one
};

// The suite's errors, indexed by the number that an error cell holds as its value.
constexpr TErrorValue kErrorValues[] = {
    {"#ERROR!", kValueError, false},   {"#N/A!", kNotAvailableError, true}, {"#DIV/0!", kDivisionError, true},
    {"#VALUE!", kValueError, true},    {"#NUM!", kNumberError, true},       {"#REF!", kReferenceError, true},
    {"#ARG!", kReferenceError, false}, {"#USER!", kNullError, false},       {"#DATE!", kNumberError, false},
    {"#TIME!", kNumberError, false},   {"#NAME!", kNameError, true},        {"#FUNC!", kNameError, false},
    {"#FORMULA!", kNameError, false},  {"#NULL!", kNullError, true},
};

// The suite's error number for a BIFF error code; that of "#ERROR!" for an unknown one.
int32 ErrorNumber(uint8 code);

// The suite's text for a BIFF error code.
std::string_view ErrorText(uint8 code);

// The BIFF error code for the value of an error cell; kValueError where BIFF lacks the error.
BiffError ConvertToExcelError(double value);

constexpr std::string_view BooleanText(bool value)
{
    return value ? "TRUE" : "FALSE";
}

// The number with six decimals where that text reads back as the same double, else the shortest
// text that does.
std::string NumberText(double value);
