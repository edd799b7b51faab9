#pragma once

#include "platform/support/Types.h"

#include <string_view>

// The length of the sequence that `lead` opens; 1 for a continuation byte.
constexpr int32 CHAR_BYTES_UTF8(uchar lead)
{
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

constexpr bool IS_CHAR_START_UTF8(uchar byte)
{
    return (byte & 0xC0) != 0x80;
}

// The number of bytes that start a character.
int32 GetStringCharCount(std::string_view text);

// Whether every lead byte has its continuation bytes and no other ones occur. Overlong forms pass.
bool UTF8IsLegal(std::string_view text);
