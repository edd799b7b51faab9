#pragma once

#include "kit/shell/Formats.h"

// The statuses of the RTF reader, beside kUnusableInput and those of the streams.
constexpr status_t kEndInsideControlWord = 3;

// Its syntax errors lie in this range, which the add-on reports as B_ILLEGAL_DATA.
constexpr status_t kNoGroupToClose = 10;
constexpr status_t kBadTableEntry = 13;
