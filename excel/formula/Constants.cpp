#include "excel/formula/Constants.h"

#include "platform/support/Rounding.h"

#include <charconv>
#include <cmath>
#include <cstring>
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

namespace {

// The digits of 0 to 99, two by two.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* WriteDigitPair(char* at, uint32 pair)
{
    std::memcpy(at, kDigitPairs + 2 * pair, 2);
    return at + 2;
}

}  // namespace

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
    const double magnitude = std::abs(value);
    if (magnitude < kCloseTogether) {
        const double millionths = RoundHalfEven(magnitude * kMillion);
        if (millionths / kMillion == magnitude) {
            const auto whole = uint64(millionths);
            char* at = text;
            if (std::signbit(value))
                *at++ = '-';
            at = std::to_chars(at, std::end(text), uint32(whole / uint64(kMillion))).ptr;
            *at++ = '.';
            // The six decimals two at a time, each division by a constant, which costs a multiplication.
            constexpr uint32 kHundred = 100;
            const auto fraction = uint32(whole % uint64(kMillion));
            at = WriteDigitPair(at, fraction / (kHundred * kHundred));
            at = WriteDigitPair(at, fraction / kHundred % kHundred);
            at = WriteDigitPair(at, fraction % kHundred);
            return {text, at};
        }
    }

    char* end = std::to_chars(text, std::end(text), value, std::chars_format::fixed, kDecimals).ptr;
    double readBack = 0;
    std::from_chars(text, end, readBack);
    if (readBack != value)
        end = std::to_chars(text, std::end(text), value).ptr;
    return {text, end};
}
