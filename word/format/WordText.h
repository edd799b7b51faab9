#pragma once

#include "platform/support/Bytes.h"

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

// What a character that cannot be read becomes.
constexpr char kReadSubstitute = 26;

// The name of a style or a font, stored as UTF-16 from Word 97 on and as Windows-1252 before, up to its first
// NUL and in UTF-8.
std::string DecodeName(ByteSpan stored, uint16 nFib);

// A name in UTF-16, little-endian, cut between characters to at most `maxUnits` units.
std::string EncodeName(std::string_view name, size_t maxUnits);
