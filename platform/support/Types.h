#pragma once

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using uchar = unsigned char;

// B_OK or the reason for a failure; see Errors.h.
using status_t = int32;

// A four-character code that names a type of data.
using type_code = uint32;

constexpr type_code B_BOOL_TYPE = 'BOOL';
constexpr type_code B_INT32_TYPE = 'LONG';
constexpr type_code B_FLOAT_TYPE = 'FLOT';
constexpr type_code B_STRING_TYPE = 'CSTR';
constexpr type_code B_RAW_TYPE = 'RAWT';
