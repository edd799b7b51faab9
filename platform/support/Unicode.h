#pragma once

#include "platform/support/Types.h"

#include <optional>
#include <string>
#include <string_view>

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;

constexpr bool IsHighSurrogate(char32_t unit)
{
    return (unit & ~0x3FFU) == kFirstHighSurrogate;
}

constexpr bool IsLowSurrogate(char32_t unit)
{
    return (unit & ~0x3FFU) == kFirstLowSurrogate;
}

constexpr char32_t CombineSurrogates(char32_t high, char32_t low)
{
    return kFirstSupplementary + ((high - kFirstHighSurrogate) << 10) + (low - kFirstLowSurrogate);
}

// The two UTF-16 units of a character from kFirstSupplementary up.
constexpr char16_t HighSurrogate(char32_t character)
{
    return char16_t(kFirstHighSurrogate + ((character - kFirstSupplementary) >> 10));
}

constexpr char16_t LowSurrogate(char32_t character)
{
    return char16_t(kFirstLowSurrogate + (character & 0x3FF));
}

// Appends the UTF-8 form of `character`, which is a code point and no surrogate.
inline void AppendUTF8(std::string& text, char32_t character)
{
    if (character < 0x80) {
        text += char(character);
        return;
    }
    constexpr uint8 kLeadMarks[] = {0, 0xC0, 0xE0, 0xF0};
    int following = character < 0x800 ? 1 : character < kFirstSupplementary ? 2 : 3;
    text += char(kLeadMarks[following] | character >> (6 * following));
    while (following-- > 0)
        text += char(0x80 | ((character >> (6 * following)) & 0x3F));
}

// Takes the first character off `text`, which is not empty. If the text does not start with well-formed
// UTF-8, takes one byte and gives nothing.
inline std::optional<char32_t> TakeUTF8(std::string_view& text)
{
    const uint8 lead = text.front();
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;

    const size_t following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    if (lead < 0xC0 || lead >= 0xF8 || following > text.size())
        return std::nullopt;
    char32_t character = lead & (0x3F >> following);
    for (size_t i = 0; i < following; i++) {
        if ((text[i] & 0xC0) != 0x80)
            return std::nullopt;
        character = character << 6 | (text[i] & 0x3F);
    }

    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, kFirstSupplementary};
    if (character < kSmallest[following] || character > kLastCodePoint || IsHighSurrogate(character)
        || IsLowSurrogate(character))
        return std::nullopt;
    text.remove_prefix(following);
    return character;
}
