#include "word/format/WordText.h"

#include "platform/support/TextEncoding.h"
#include "platform/support/Unicode.h"
#include "word/format/Fib.h"

std::string DecodeName(ByteSpan stored, uint16 nFib)
{
    std::string name;
    convert_to_utf8(IsWord97(nFib) ? B_UNICODE_LE_CONVERSION : B_MS_WINDOWS_CONVERSION, AsText(stored), name,
                    kReadSubstitute);
    return std::string(UpToNul(name));
}

std::string EncodeName(std::string_view name, size_t maxUnits)
{
    std::string units;
    convert_from_utf8(B_UNICODE_LE_CONVERSION, name, units);
    size_t size = std::min(units.size(), maxUnits * sizeof(char16_t));
    if (IsLowSurrogate(ByteCursor(AsBytes(units), size).U16()))
        size -= sizeof(char16_t);
    units.resize(size);
    return units;
}
