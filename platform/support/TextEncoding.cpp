#include "platform/support/TextEncoding.h"

#include "platform/support/Unicode.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <vector>

#include <iconv.h>

namespace {

struct Charset {
    int32 conversion;
    int32 codePage;
    const char* iconvName;
};

constexpr Charset CodePage(int32 codePage, const char* iconvName)
{
    return {B_CODE_PAGE_CONVERSION_BASE + codePage, codePage, iconvName};
}

constexpr Charset kCharsets[] = {
    // These two are converted with tables of our own, below.
    {B_MS_WINDOWS_CONVERSION, 1252, "CP1252"},
    {B_MAC_ROMAN_CONVERSION, 10000, "MACINTOSH"},
    {B_ISO1_CONVERSION, 28591, "ISO-8859-1"},
    {B_ISO1_CONVERSION + 1, 28592, "ISO-8859-2"},
    {B_ISO1_CONVERSION + 2, 28593, "ISO-8859-3"},
    {B_ISO1_CONVERSION + 3, 28594, "ISO-8859-4"},
    {B_ISO1_CONVERSION + 4, 28595, "ISO-8859-5"},
    {B_ISO1_CONVERSION + 5, 28596, "ISO-8859-6"},
    {B_ISO1_CONVERSION + 6, 28597, "ISO-8859-7"},
    {B_ISO1_CONVERSION + 7, 28598, "ISO-8859-8"},
    {B_ISO1_CONVERSION + 8, 28599, "ISO-8859-9"},
    {B_ISO1_CONVERSION + 9, 28600, "ISO-8859-10"},
    // The Windows form of Shift-JIS, in which the backslash and the tilde are themselves.
    {B_SJIS_CONVERSION, 932, "CP932"},
    {B_EUC_CONVERSION, 51932, "EUC-JP"},
    {B_JIS_CONVERSION, 50220, "ISO-2022-JP"},
    {B_UNICODE_CONVERSION, 1201, "UTF-16BE"},
    {B_KOI8R_CONVERSION, 20866, "KOI8-R"},
    {B_MS_WINDOWS_1251_CONVERSION, 1251, "CP1251"},
    {B_MS_DOS_866_CONVERSION, 866, "IBM866"},
    {B_MS_DOS_CONVERSION, 437, "IBM437"},
    {B_EUC_KR_CONVERSION, 51949, "EUC-KR"},
    CodePage(737, "CP737"),
    CodePage(775, "CP775"),
    CodePage(850, "IBM850"),
    CodePage(852, "IBM852"),
    CodePage(855, "IBM855"),
    CodePage(857, "IBM857"),
    CodePage(860, "IBM860"),
    CodePage(861, "IBM861"),
    CodePage(862, "IBM862"),
    CodePage(863, "IBM863"),
    CodePage(865, "IBM865"),
    CodePage(869, "IBM869"),
    CodePage(874, "CP874"),
    CodePage(936, "GBK"),
    CodePage(949, "UHC"),
    CodePage(950, "BIG5"),
    CodePage(1200, "UTF-16LE"),
    CodePage(1250, "CP1250"),
    CodePage(1253, "CP1253"),
    CodePage(1254, "CP1254"),
    CodePage(1255, "CP1255"),
    CodePage(1256, "CP1256"),
    CodePage(1257, "CP1257"),
    CodePage(1258, "CP1258"),
    CodePage(1361, "JOHAB"),
    CodePage(10007, "MAC-CYRILLIC"),
    CodePage(10029, "MAC-CENTRALEUROPE"),
    CodePage(65001, "UTF-8"),
};

const Charset* FindCharset(int32 Charset::*field, int32 value)
{
    const auto* found = std::find_if(std::begin(kCharsets), std::end(kCharsets),
                                     [&](const Charset& charset) { return charset.*field == value; });
    return found == std::end(kCharsets) ? nullptr : found;
}

// One direction of one conversion through iconv.
class Converter {
public:
    Converter(const Charset& charset, bool fromUTF8)
        : fDescriptor(fromUTF8 ? iconv_open(charset.iconvName, "UTF-8")
                               : iconv_open("UTF-8", charset.iconvName)),
          fFromUTF8(fromUTF8),
          fShifts(charset.conversion == B_JIS_CONVERSION)
    {
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    ~Converter()
    {
        if (IsValid())
            iconv_close(fDescriptor);
    }

    bool IsValid() const { return reinterpret_cast<intptr_t>(fDescriptor) != -1; }

    // Returns the number of substitutes.
    int64 Convert(std::string_view source, std::string& destination, char substitute)
    {
        int64 substituted = 0;
        for (; !Feed(&source, destination); substituted++) {
            if (fFromUTF8) {
                // The substitute goes through iconv too, which may have to shift back for it.
                TakeUTF8(source);
                std::string_view replacement(&substitute, 1);
                Feed(&replacement, destination);
            } else {
                // Some decoders hold a letter back in case a mark follows; JIS must keep its shift state.
                if (!fShifts)
                    Feed(nullptr, destination);
                source.remove_prefix(1);
                destination += substitute;
            }
        }
        Feed(nullptr, destination);
        return substituted;
    }

private:
    // Consumes `source` up to its end (true) or up to something that cannot be converted (false). Without a
    // source, returns to the initial shift state.
    bool Feed(std::string_view* source, std::string& destination)
    {
        // iconv converts far ahead into a buffer of its own and starts again when ours is full or it meets a
        // bad byte. Small slices keep that linear.
        constexpr size_t kSlice = 512;
        char buffer[4 * kSlice];
        for (;;) {
            const size_t offered = source ? std::min(source->size(), kSlice) : 0;
            char* in = source ? const_cast<char*>(source->data()) : nullptr;
            size_t inLeft = offered;
            char* out = buffer;
            size_t outLeft = sizeof(buffer);
            const bool stopped = iconv(fDescriptor, &in, &inLeft, &out, &outLeft) == size_t(-1);
            const int reason = errno;
            destination.append(buffer, out);
            if (!source)
                return true;
            source->remove_prefix(offered - inLeft);
            if (source->empty())
                return true;
            if (stopped && (reason == EILSEQ || inLeft == offered))
                return false;
        }
    }

    iconv_t fDescriptor;
    bool fFromUTF8;
    bool fShifts;
};

using ByteTable = std::array<char16_t, 128>;  // a single-byte set above ASCII; 0 where a byte means nothing
using Alias = std::pair<char32_t, uint8>;

// A set of characters of one byte each, which takes no converter to be loaded from the disk.
struct SingleByteSet {
    const ByteTable& high;
    // Characters that other conversions give for some of the bytes, which are written as those bytes too.
    std::span<const Alias> aliases;
    // Whether the tag characters, which only label text, are left out rather than substituted, as the
    // system's converter does.
    bool dropsTags = false;
};

// Mac Roman above ASCII, as the standard mapping has it: the platform's converter lacks the Apple sign,
// 0xF0, and reads 0xC6 as the Greek capital delta.
constexpr ByteTable kMacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

constexpr Alias kMacRomanAliases[] = {{0x0394, 0xC6}, {0xE01E, 0xF0}};

// Windows-1252 above ASCII: Latin-1 but for the 32 bytes from 0x80, five of which mean nothing.
constexpr ByteTable kWindows1252High = [] {
    constexpr char16_t kFrom80[] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
    };
    ByteTable high = {};
    for (size_t index = 0; index < high.size(); index++)
        high[index] = index < std::size(kFrom80) ? kFrom80[index] : char16_t(0x80 + index);
    return high;
}();

constexpr SingleByteSet kMacRoman = {kMacRomanHigh, kMacRomanAliases};
constexpr SingleByteSet kWindows1252 = {kWindows1252High, {}, true};

constexpr char32_t kFirstTag = 0xE0000;
constexpr char32_t kLastTag = 0xE007F;

// Appends the ASCII with which `source` starts, which stands for itself in every single-byte set, and says
// how much it was: most text is nothing else.
size_t AppendASCII(std::string_view source, std::string& destination)
{
    const size_t length =
        size_t(std::find_if(source.begin(), source.end(), [](char byte) { return uint8(byte) >= 0x80; })
               - source.begin());
    destination.append(source.substr(0, length));
    return length;
}

// Returns the number of substitutes.
int64 DecodeSingleByte(const SingleByteSet& set, std::string_view source, std::string& destination,
                       char substitute)
{
    int64 substituted = 0;
    while (!source.empty()) {
        source.remove_prefix(AppendASCII(source, destination));
        if (source.empty())
            break;
        const char32_t character = set.high[uint8(source.front()) - 0x80];
        source.remove_prefix(1);
        if (character != 0)
            AppendUTF8(destination, character);
        else
            destination += substitute;
        substituted += character == 0;
    }
    return substituted;
}

// The bytes of the characters of `set`, by character.
std::vector<Alias> BytesOf(const SingleByteSet& set)
{
    std::vector<Alias> bytes(set.aliases.begin(), set.aliases.end());
    for (size_t index = 0; index < set.high.size(); index++) {
        if (set.high[index] != 0)
            bytes.emplace_back(set.high[index], uint8(0x80 + index));
    }
    std::ranges::sort(bytes);
    return bytes;
}

// Returns the number of substitutes.
int64 EncodeSingleByte(const SingleByteSet& set, std::string_view source, std::string& destination,
                       char substitute)
{
    static const std::vector<Alias> kMacRomanBytes = BytesOf(kMacRoman);
    static const std::vector<Alias> kWindows1252Bytes = BytesOf(kWindows1252);
    const std::vector<Alias>& bytes = &set == &kMacRoman ? kMacRomanBytes : kWindows1252Bytes;
    int64 substituted = 0;
    while (!source.empty()) {
        source.remove_prefix(AppendASCII(source, destination));
        if (source.empty())
            break;
        const std::optional<char32_t> character = TakeUTF8(source);
        if (character && set.dropsTags && *character >= kFirstTag && *character <= kLastTag)
            continue;
        const auto found = std::ranges::lower_bound(bytes, Alias(character.value_or(0), 0));
        const bool known = character && found != bytes.end() && found->first == *character;
        destination += known ? char(found->second) : substitute;
        substituted += !known;
    }
    return substituted;
}

// The next character of UTF-8 `source`, or `substitute` for what is ill-formed there, counted in
// `substituted`.
char32_t TakeCharacter(std::string_view& source, char substitute, int64& substituted)
{
    const std::optional<char32_t> character = TakeUTF8(source);
    substituted += !character;
    return character.value_or(substitute);
}

bool IsASCII(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char byte) { return uint8(byte) < 0x80; });
}

status_t ConvertWithIconv(int32 conversion, bool fromUTF8, std::string_view source, std::string& destination,
                          char substitute, int64& substituted)
{
    const Charset* charset = FindCharset(&Charset::conversion, conversion);
    if (!charset)
        return B_BAD_VALUE;
    // JIS spells everything in ASCII bytes; in the other sets ASCII stands for itself.
    if (conversion != B_JIS_CONVERSION && IsASCII(source)) {
        destination += source;
        return B_OK;
    }

    thread_local std::map<std::pair<int32, bool>, Converter> converters;
    Converter& converter = converters.try_emplace({conversion, fromUTF8}, *charset, fromUTF8).first->second;
    if (!converter.IsValid())
        return B_BAD_VALUE;
    substituted = converter.Convert(source, destination, substitute);
    return B_OK;
}

int64 DecodeUTF16(std::string_view source, bool bigEndian, std::string& destination, char substitute)
{
    int64 substituted = 0;
    const size_t units = source.size() / 2;
    const auto unitAt = [&](size_t index) {
        return char32_t(uint8(source[2 * index + !bigEndian]) << 8 | uint8(source[2 * index + bigEndian]));
    };
    for (size_t i = 0; i < units; i++) {
        char32_t character = unitAt(i);
        if (IsHighSurrogate(character) && i + 1 < units && IsLowSurrogate(unitAt(i + 1))) {
            character = CombineSurrogates(character, unitAt(++i));
        } else if (IsHighSurrogate(character) || IsLowSurrogate(character)) {
            character = substitute;
            substituted++;
        }
        AppendUTF8(destination, character);
    }
    if (source.size() % 2 != 0) {
        destination += substitute;
        substituted++;
    }
    return substituted;
}

int64 EncodeUTF16(std::string_view source, bool bigEndian, std::string& destination, char substitute)
{
    int64 substituted = 0;
    const auto append = [&](char32_t unit) {
        destination += char(bigEndian ? unit >> 8 : unit);
        destination += char(bigEndian ? unit : unit >> 8);
    };
    while (!source.empty()) {
        const char32_t character = TakeCharacter(source, substitute, substituted);
        if (character < kFirstSupplementary) {
            append(character);
        } else {
            append(HighSurrogate(character));
            append(LowSurrogate(character));
        }
    }
    return substituted;
}

status_t Convert(int32 conversion, bool fromUTF8, std::string_view source, std::string& destination,
                 char substitute, int64& substituted)
{
    substituted = 0;
    switch (conversion) {
    case B_UNICODE_CONVERSION:
    case B_UNICODE_LE_CONVERSION:
        substituted = (fromUTF8 ? EncodeUTF16 : DecodeUTF16)(source, conversion == B_UNICODE_CONVERSION,
                                                             destination, substitute);
        return B_OK;
    case B_MAC_ROMAN_CONVERSION:
    case B_MS_WINDOWS_CONVERSION: {
        const SingleByteSet& set = conversion == B_MAC_ROMAN_CONVERSION ? kMacRoman : kWindows1252;
        substituted = (fromUTF8 ? EncodeSingleByte : DecodeSingleByte)(set, source, destination, substitute);
        return B_OK;
    }
    case B_UTF8_CONVERSION:
        while (!source.empty())
            AppendUTF8(destination, TakeCharacter(source, substitute, substituted));
        return B_OK;
    default: return ConvertWithIconv(conversion, fromUTF8, source, destination, substitute, substituted);
    }
}

}  // namespace

std::optional<int32> ConversionForCodePage(int32 codePage)
{
    const Charset* charset = FindCharset(&Charset::codePage, codePage);
    return charset ? std::optional(charset->conversion) : std::nullopt;
}

status_t convert_to_utf8(int32 conversion, std::string_view source, std::string& destination, char substitute)
{
    int64 substituted = 0;
    return Convert(conversion, false, source, destination, substitute, substituted);
}

status_t convert_from_utf8(int32 conversion, std::string_view source, std::string& destination,
                           char substitute, int64* substituted)
{
    int64 counted = 0;
    const status_t status = Convert(conversion, true, source, destination, substitute, counted);
    if (substituted)
        *substituted = counted;
    return status;
}
