#pragma once

#include "platform/support/Types.h"

#include <string_view>

// One of the functions that BIFF knows by number. The upper-case names of those of Excel 5 are the
// suite's own. Lower-case names (the functions of macro sheets) and "???" are shown on import but never
// matched by the parser, which upper-cases what it reads.
struct TBuiltInFunction {
    std::string_view name;
    int8 args;  // the fixed argument count, or kVariableArgs
};

constexpr int8 kVariableArgs = -1;

// The number of a call whose first argument names the function: an add-in or a macro.
constexpr int16 kUserFunction = 255;

// The functions numbered below this are those of Excel 5, which a written workbook calls by number.
constexpr int32 kBiff5Functions = 357;

// The function of that number, or null. Those of Excel 97 are there too, so that their calls read with
// their arguments.
const TBuiltInFunction* BuiltInFunction(int32 number);

// The number of the Excel 5 function with exactly this name, or kUserFunction: any other function is
// called as an add-in.
int16 ExcelFunctionIndex(std::string_view name);
