#include "platform/support/TextEncoding.h"

#include "platform/support/Unicode.h"

#include <algorithm>
#include <map>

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

    void Convert(std::string_view source, std::string& destination, char substitute)
    {
        while (!Feed(&source, destination)) {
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

bool IsASCII(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char byte) { return uint8(byte) < 0x80; });
}

status_t ConvertWithIconv(int32 conversion, bool fromUTF8, std::string_view source, std::string& destination,
                          char substitute)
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
    converter.Convert(source, destination, substitute);
    return B_OK;
}

void DecodeUTF16(std::string_view source, bool bigEndian, std::string& destination, char substitute)
{
    const size_t units = source.size() / 2;
    const auto unitAt = [&](size_t index) {
        return char32_t(uint8(source[2 * index + !bigEndian]) << 8 | uint8(source[2 * index + bigEndian]));
    };
    for (size_t i = 0; i < units; i++) {
        char32_t character = unitAt(i);
        if (IsHighSurrogate(character) && i + 1 < units && IsLowSurrogate(unitAt(i + 1)))
            character = CombineSurrogates(character, unitAt(++i));
        else if (IsHighSurrogate(character) || IsLowSurrogate(character))
            character = substitute;
        AppendUTF8(destination, character);
    }
    if (source.size() % 2 != 0)
        destination += substitute;
}

void EncodeUTF16(std::string_view source, bool bigEndian, std::string& destination, char substitute)
{
    const auto append = [&](char32_t unit) {
        destination += char(bigEndian ? unit >> 8 : unit);
        destination += char(bigEndian ? unit : unit >> 8);
    };
    while (!source.empty()) {
        const char32_t character = TakeUTF8(source).value_or(substitute);
        if (character < kFirstSupplementary) {
            append(character);
        } else {
            append(HighSurrogate(character));
            append(LowSurrogate(character));
        }
    }
}

status_t Convert(int32 conversion, bool fromUTF8, std::string_view source, std::string& destination,
                 char substitute)
{
    switch (conversion) {
    case B_UNICODE_CONVERSION:
    case B_UNICODE_LE_CONVERSION:
        (fromUTF8 ? EncodeUTF16 : DecodeUTF16)(source, conversion == B_UNICODE_CONVERSION, destination,
                                               substitute);
        return B_OK;
    case B_UTF8_CONVERSION:
        while (!source.empty())
            AppendUTF8(destination, TakeUTF8(source).value_or(substitute));
        return B_OK;
    default: return ConvertWithIconv(conversion, fromUTF8, source, destination, substitute);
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
    return Convert(conversion, false, source, destination, substitute);
}

status_t convert_from_utf8(int32 conversion, std::string_view source, std::string& destination,
                           char substitute)
{
    return Convert(conversion, true, source, destination, substitute);
}
