#pragma once

#include "platform/support/Types.h"

#include <optional>
#include <string>
#include <string_view>

// The words of the suite's formula text, written and read side by side so that each reads back. A
// Take function removes what it recognises from the front of `text`, and otherwise leaves it alone.

// A cell as a formula names it. In a shared formula a relative row or column is an offset.
struct TCellRef {
    uint16 row = 0;
    uint16 column = 0;
    bool rowRelative = false;
    bool columnRelative = false;
};

constexpr std::string_view kRangeSeparator = "..";

// A letter, a digit or an underscore.
inline bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Every formula is scanned with these, a few times for each word, so they are inline.
inline bool TakePrefix(std::string_view& text, std::string_view prefix)
{
    const bool found = text.starts_with(prefix);
    if (found)
        text.remove_prefix(prefix.size());
    return found;
}

std::optional<bool> TakeBoolean(std::string_view& text);
std::optional<double> TakeNumber(std::string_view& text);

// The A1 form, with '$' before an absolute part. Only a cell that BIFF5 has is recognised.
std::string EmitCellName(TCellRef cell);
std::optional<TCellRef> TakeCell(std::string_view& text);

// The last cell of an area. One in the last row of a BIFF8 sheet, as whole columns are, stands for the
// same cell in the last row of a BIFF5 sheet: no sheet written holds more rows.
std::optional<TCellRef> TakeAreaEnd(std::string_view& text);

// The name of a sheet, a defined name or a function. It stands between single quotes, with its own
// quotes doubled, unless it is a letter followed by letters, digits and underscores that cannot be
// taken for anything else.
std::string EmitName(std::string_view name);
std::optional<std::string> TakeName(std::string_view& text);

// The name of a function and the parenthesis that opens its arguments. A function's name may hold full
// stops between its words, as ERROR.TYPE does.
std::optional<std::string> TakeFunctionName(std::string_view& text);
