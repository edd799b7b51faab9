#pragma once

#include "platform/support/Types.h"

#include <string>
#include <string_view>

// Appends UTF-8 text to `out` as RTF, for a font of the given character set and under \uc1. A byte that is
// not well-formed becomes '?'.
void convertToRTFBuffer(std::string_view text, int32 charSet, std::string& out);
