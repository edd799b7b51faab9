#include "excel/formula/Constants.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

int32 ErrorNumber(uint8 code)
{
    for (int32 number = 0; number < std::ssize(kErrorValues); number++) {
        if (kErrorValues[number].exact && kErrorValues[number].code == code)
            return number;
    }
    return 0;
}

std::string_view ErrorText(uint8 code)
{
    return kErrorValues[ErrorNumber(code)].text;
}

BiffError ConvertToExcelError(double value)
{
    if (!(std::abs(value) <= std::numeric_limits<int32>::max()))
        return kValueError;
    const auto number = uint8(int32(value));
    if (number >= std::size(kErrorValues) || !kErrorValues[number].exact)
        return kValueError;
    return kErrorValues[number].code;
}

std::string NumberText(double value)
{
    constexpr int kDecimals = 6;
    // A sign, the digits of the largest double, the point and the decimals.
    char text[std::numeric_limits<double>::max_exponent10 + 3 + kDecimals];

    // Below 2^31 the doubles lie closer together than half a millionth, so when some number of millionths
    // reads back as the value it is the one that rounding to six decimals gives. Dividing by a million rounds
    // as reading the text would, so the test needs no text.
    constexpr double kCloseTogether = 2147483648.0;
    constexpr double kMillion = 1e6;
    if (std::abs(value) < kCloseTogether) {
        const double millionths = std::nearbyint(std::abs(value) * kMillion);
        if (millionths / kMillion == std::abs(value)) {
            const auto whole = int64(millionths);
            char* at = text;
            if (std::signbit(value))
                *at++ = '-';
            at = std::to_chars(at, std::end(text), whole / int64(kMillion)).ptr;
            *at++ = '.';
            // From the last decimal back, dividing by a constant, which costs a multiplication.
            int64 fraction = whole % int64(kMillion);
            for (char* digit = at + kDecimals; digit != at; fraction /= 10)
                *--digit = char('0' + fraction % 10);
            return {text, at + kDecimals};
        }
    }

    char* end = std::to_chars(text, std::end(text), value, std::chars_format::fixed, kDecimals).ptr;
    double readBack = 0;
    std::from_chars(text, end, readBack);
    if (readBack != value)
        end = std::to_chars(text, std::end(text), value).ptr;
    return {text, end};
}
