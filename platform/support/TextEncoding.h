#pragma once

#include "platform/support/Errors.h"

#include <optional>
#include <string>
#include <string_view>

// The character sets that text is converted from and to. The numbers are stored in settings files.
constexpr int32 B_ISO1_CONVERSION = 0;  // ISO 8859-1; parts 2 to 10 follow as 1 to 9
constexpr int32 B_MAC_ROMAN_CONVERSION = 10;
constexpr int32 B_SJIS_CONVERSION = 11;
constexpr int32 B_EUC_CONVERSION = 12;
constexpr int32 B_JIS_CONVERSION = 13;
constexpr int32 B_MS_WINDOWS_CONVERSION = 14;
constexpr int32 B_UNICODE_CONVERSION = 15;  // UTF-16, big-endian
constexpr int32 B_KOI8R_CONVERSION = 16;
constexpr int32 B_MS_WINDOWS_1251_CONVERSION = 17;
constexpr int32 B_MS_DOS_866_CONVERSION = 18;
constexpr int32 B_MS_DOS_CONVERSION = 19;
constexpr int32 B_EUC_KR_CONVERSION = 20;

// Further conversions are named by their Windows code page, counted from here.
constexpr int32 B_CODE_PAGE_CONVERSION_BASE = 0x10000;
constexpr int32 B_UNICODE_LE_CONVERSION = B_CODE_PAGE_CONVERSION_BASE + 1200;  // UTF-16, little-endian
constexpr int32 B_UTF8_CONVERSION = B_CODE_PAGE_CONVERSION_BASE + 65001;       // replaces what is ill-formed

// The conversion for a Windows code page number, if the platform has one.
std::optional<int32> ConversionForCodePage(int32 codePage);

// Both convert the whole of `source` and append the result to `destination`. What is ill-formed, or has no
// equivalent in the other character set, becomes the ASCII character `substitute`, so the only failure is
// B_BAD_VALUE for a conversion that the platform lacks. Byte-order marks are neither added nor removed. Any
// thread may call them, and a call on a few bytes is cheap.
status_t convert_to_utf8(int32 conversion, std::string_view source, std::string& destination,
                         char substitute = '?');
// `substituted`, if given, is set to the number of characters of `source` that became `substitute`.
status_t convert_from_utf8(int32 conversion, std::string_view source, std::string& destination,
                           char substitute = '?', int64* substituted = nullptr);
