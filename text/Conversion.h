#pragma once

#include "platform/support/TextEncoding.h"

#include <array>

// A conversion is one of the platform's, or one of these, with which the text is taken and written as UTF-8.
constexpr int32 kAutomaticConversion = -3;
constexpr int32 kNoConversion = -2;

// The labels of the menu, from kAutomaticConversion up. The empty one is a separator.
constexpr std::array<const char*, 24> ConversionName = {
    "Automatic",
    "None",
    "",
    "ISO 8859-1 (Western)",
    "ISO 8859-2 (Central European)",
    "ISO 8859-3 (Latin 3)",
    "ISO 8859-4 (Latin 4)",
    "ISO 8859-5 (Cyrillic)",
    "ISO 8859-6 (Arabic)",
    "ISO 8859-7 (Greek)",
    "ISO 8859-8 (Hebrew)",
    "ISO 8859-9 (Latin 5)",
    "ISO 8859-10 (Latin 6)",
    "Macintosh (Roman)",
    "Shift-JIS (Japanese)",
    "EUC (Japanese)",
    "JIS X 0208-1990 (Japanese)",
    "MS-Windows (Codepage 1252)",
    "Unicode 2.0 (UTF-16)",
    "KOI8-R (Cyrillic)",
    "MS-Windows Codepage 1251",
    "MS-DOS Codepage 866",
    "MS-DOS (Codepage 437)",
    "EUC Korean",
};

constexpr std::string_view kUTF8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";

// Guesses the character set of `text`: UTF-16 by its byte-order mark, UTF-8 (kAutomaticConversion), Mac Roman
// by a lone CR, and otherwise ISO 8859-1.
int32 DetectConversion(std::string_view text);

// Replaces `text` by its conversion to UTF-8, or from it. Does nothing for a negative conversion, and fails
// only for one that the platform lacks. From UTF-8, `substituted`, if given, is set to the number of
// characters that the character set cannot hold, which became '?'.
[[nodiscard]] status_t ConvertBuffer(std::string& text, int32 conversion, bool fromUTF8,
                                     int64* substituted = nullptr);
