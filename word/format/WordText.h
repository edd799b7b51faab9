#pragma once

#include "platform/support/Bytes.h"
#include "platform/support/TextEncoding.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The control characters of Word's text.
constexpr char16_t kNoteMark = 2;
constexpr char16_t kAnnotationMark = 5;
constexpr char16_t kCellMark = 7;
constexpr char16_t kLineBreakMark = 11;
constexpr char16_t kPageBreakMark = 12;
constexpr char16_t kParagraphMark = 13;
constexpr char16_t kColumnBreakMark = 14;
constexpr char16_t kFieldBegin = 19;
constexpr char16_t kFieldSeparator = 20;
constexpr char16_t kFieldEnd = 21;
constexpr char16_t kNonBreakingHyphen = 30;
constexpr char16_t kOptionalHyphen = 31;

// The characters that the suite has for those two.
constexpr char32_t kNonBreakingHyphenCharacter = U'\u2011';
constexpr char32_t kSoftHyphenCharacter = U'\u00AD';

// Bytes from here on mean different characters in different code pages.
constexpr uint8 kFirstHighByte = 0x80;

// What a character that cannot be read becomes.
constexpr char kReadSubstitute = 26;

// The name of a style or a font, stored as UTF-16 from Word 97 on and in the 8-bit `conversion` before, up
// to its first NUL and in UTF-8.
std::string DecodeName(ByteSpan stored, uint16 nFib, int32 conversion = B_MS_WINDOWS_CONVERSION);

// Word 6 and 95 store 8-bit text in the code page of its font's character set or, where that names no
// script, of its language, else of the document's language; Word 97 in Windows-1252. The conversion of such
// text, given what is known of it.
int32 Word6TextConversion(std::optional<uint8> fontCharSet, std::optional<uint16> language,
                          uint16 documentLanguage);

// The characters of the bytes 0x80 to 0xFF in an 8-bit conversion; those it lacks are kReadSubstitute.
using HighBytes = std::array<char16_t, 128>;
HighBytes HighBytesOf(int32 conversion);

// A name in UTF-16, little-endian, cut between characters to at most `maxUnits` units.
std::string EncodeName(std::string_view name, size_t maxUnits);
