/*
 * Converts text between UTF-8 and 8-bit code pages, and fits names to what a workbook can hold.
 * Decoding takes the conversion that a code page number was mapped to, while encoding goes to Mac
 * Roman through ConvertText, which Add also uses to test single characters. The names taken so far
 * belong to one TWrittenNames, so names that must differ have to go through the same object.
 */
#include "excel/biff/Text.h"

#include "excel/biff/Records.h"
#include "kit/font/UTF8.h"
#include "platform/support/Bytes.h"
#include "platform/support/TextEncoding.h"

#include <algorithm>

int32 ConversionForWorkbook(uint16 codePage)
{
    constexpr uint16 kAppleRoman = 0x8000;
    constexpr uint16 kUTF16 = 1200;
    constexpr uint16 kUTF16BigEndian = 1201;

    if (codePage == kAppleRoman)
        return B_MAC_ROMAN_CONVERSION;
    // These two number 16-bit encodings, which cannot be the conversion of 8-bit text, so they are
    // caught before the general lookup.
    if (codePage == kUTF16 || codePage == kUTF16BigEndian)
        return B_MS_WINDOWS_CONVERSION;
    return ConversionForCodePage(codePage).value_or(B_MS_WINDOWS_CONVERSION);
}

std::string DecodeText(int32 conversion, std::string_view bytes)
{
    constexpr char kSubstitute = 0x1A;
    std::string text;
    convert_to_utf8(conversion, bytes, text, kSubstitute);
    text.resize(UpToNul(text).size());
    return text;
}

std::string ConvertText(std::string_view text, size_t limit)
{
    std::string bytes;
    convert_from_utf8(B_MAC_ROMAN_CONVERSION, text, bytes, '?');
    // Mac Roman has one byte for each character, so a cut at any byte splits none.
    bytes.resize(std::min(bytes.size(), limit));
    return bytes;
}

namespace {

std::string LowerCase(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    }
    return text;
}

}  // namespace

std::string TWrittenNames::Add(std::string_view name)
{
    constexpr char kMissing = '?';
    constexpr char kStandIn = '_';

    // Each character takes one byte in the code page, so a record has room for this many. The code page
    // has every ASCII character, and most names have no other.
    std::vector<std::string_view> characters;
    characters.reserve(std::min(name.size(), kBiff5TextLimit));
    const bool plain = std::ranges::all_of(name, [](char c) { return uint8(c) < 0x80; });
    for (size_t at = 0; plain && at < std::min(name.size(), kBiff5TextLimit); at++)
        characters.push_back(name.substr(at, 1));
    for (size_t at = 0; !plain && at < name.size() && characters.size() < kBiff5TextLimit;) {
        // The size comes from the first byte alone. In malformed text it may exceed what is left,
        // and it must be at least 1 for the loop to advance.
        const size_t size = std::clamp<size_t>(CHAR_BYTES_UTF8(name[at]), 1, name.size() - at);
        const std::string_view character = name.substr(at, size);
        // A real '?' also converts to "?", so it is ruled out first and stays as it is.
        const bool lacking = character != std::string_view(&kMissing, 1) && ConvertText(character) == "?";
        characters.push_back(lacking ? std::string_view(&kStandIn, 1) : character);
        at += size;
    }

    const auto join = [&](const std::string& suffix) {
        // The suffix counts toward the limit: with "_2", at most 253 characters of the name are
        // kept.
        const size_t kept = std::min(characters.size(), kBiff5TextLimit - suffix.size());
        std::string joined;
        for (size_t index = 0; index < kept; index++)
            joined += characters[index];
        return joined += suffix;
    };
    std::string distinct = join("");
    std::string lower = LowerCase(distinct);
    // After "Data", the name "DATA" becomes "DATA_2", and a later "data" finds "data_2" taken as
    // well and becomes "data_3".
    for (int32 number = 2; fTaken.contains(lower); number++) {
        distinct = join(kStandIn + std::to_string(number));
        lower = LowerCase(distinct);
    }
    fTaken.insert(std::move(lower));
    return distinct;
}

std::string_view CutText(std::string_view text, size_t limit)
{
    // Looks at the first byte to be dropped: while that continues a character, the cut moves back
    // to where the character starts. A two-byte character with a limit of 1 leaves nothing.
    while (limit > 0 && limit < text.size() && !IS_CHAR_START_UTF8(text[limit]))
        limit--;
    return text.substr(0, limit);
}

std::string_view CutName(std::string_view name)
{
    constexpr size_t kLongestCharacter = 4;
    // At four bytes each, 255 characters need at most 1020 bytes, so a valid name within the limit
    // is never shortened.
    return CutText(name, kBiff5TextLimit * kLongestCharacter);
}
