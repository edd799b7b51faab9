#pragma once

#include "platform/support/Types.h"

#include <string>
#include <string_view>

// Appends a control word with its parameter. What follows must not be a digit, nor a blank that is text.
inline void AppendControlWord(std::string& out, std::string_view name, int32 parameter)
{
    out += '\\';
    out += name;
    out += std::to_string(parameter);
}

inline void AppendHexDigits(std::string& out, uint8 byte)
{
    constexpr char kDigits[] = "0123456789abcdef";
    out += {kDigits[byte >> 4], kDigits[byte & 0xF]};
}
