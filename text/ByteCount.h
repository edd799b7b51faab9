#pragma once

#include "platform/support/Types.h"

#include <string_view>

// The number of bytes of `text` for which `matches(uchar)` holds. Every input is sniffed, up to 32 KiB of it,
// so the bytes are taken thirty-two at a time in a loop of a fixed length, which the compiler does with a few
// vector instructions; a step's count fits its byte.
template <typename Matches>
size_t CountBytes(std::string_view text, Matches matches)
{
    constexpr size_t kStep = 32;
    size_t count = 0;
    size_t at = 0;
    for (; at + kStep <= text.size(); at += kStep) {
        uint8 inStep = 0;
        for (size_t i = 0; i < kStep; i++)
            inStep += uint8(matches(uchar(text[at + i])));
        count += inStep;
    }
    for (; at < text.size(); at++)
        count += size_t(matches(uchar(text[at])));
    return count;
}
