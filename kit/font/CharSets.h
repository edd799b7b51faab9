#pragma once

#include "platform/support/Types.h"

#include <optional>

// The character sets by which RTF and Word fonts name the script of their text.
constexpr int32 kWesternCharSet = 0;
constexpr int32 kDefaultCharSet = 1;
constexpr int32 kSymbolCharSet = 2;

// The code page of a character set that names a script; none for the Western, default and symbol sets and
// for those that are not known.
std::optional<int32> CodePageOfCharSet(int32 charSet);

// Whether each byte of the code page is one character.
bool IsSingleByteCodePage(int32 codePage);
