#pragma once

#include "platform/support/Types.h"

#include <string_view>

// Whether `sample`, the start of an input, looks like text in the character set `conversion`.
bool IsPlainText(std::string_view sample, int32 conversion);

// How much `sample` looks like delimited text, from 0 to 1, and whether tabs or commas would delimit it.
float RateDelimitedText(std::string_view sample, bool* isTab);
