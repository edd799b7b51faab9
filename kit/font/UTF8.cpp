/*
 * Counts and checks UTF-8 text by its lead and continuation bytes, without decoding a character.
 */
#include "kit/font/UTF8.h"

#include <algorithm>

int32 GetStringCharCount(std::string_view text)
{
    return int32(std::count_if(text.begin(), text.end(), IS_CHAR_START_UTF8));
}

bool UTF8IsLegal(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        if (!IS_CHAR_START_UTF8(text[at]))
            return false;
        const size_t end = at + CHAR_BYTES_UTF8(text[at]);
        // A sequence cut off by the end of the text fails before text[at] is read.
        while (++at < end) {
            if (at == text.size() || IS_CHAR_START_UTF8(text[at]))
                return false;
        }
    }
    return true;
}
