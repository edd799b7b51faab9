#include "text/Conversion.h"

#include "kit/font/UTF8.h"
#include "text/ByteCount.h"

namespace {

constexpr std::string_view kLittleEndianMark = "\xFF\xFE";

// The first CR tells the system that wrote the text; without one, only a malformed sequence speaks against
// UTF-8.
int32 GuessFromLineEnds(std::string_view text)
{
    int32 guess = kAutomaticConversion;
    for (size_t at = 0; at < text.size();) {
        const uchar lead = text[at++];
        if (lead == '\r')
            return text.substr(at).starts_with('\n') ? B_ISO1_CONVERSION : B_MAC_ROMAN_CONVERSION;
        if (!IS_CHAR_START_UTF8(lead))
            guess = B_ISO1_CONVERSION;

        const size_t end = at + CHAR_BYTES_UTF8(lead) - 1;
        if (end > text.size())
            return B_ISO1_CONVERSION;
        while (at < end) {
            if (IS_CHAR_START_UTF8(text[at++])) {
                guess = B_ISO1_CONVERSION;
                break;
            }
        }
    }
    return guess;
}

}  // namespace

int32 DetectConversion(std::string_view text)
{
    if (text.starts_with(kBigEndianMark))
        return B_UNICODE_CONVERSION;
    if (text.starts_with(kLittleEndianMark))
        return B_UNICODE_LE_CONVERSION;
    if (text.starts_with(kUTF8Mark))
        return kAutomaticConversion;

    // In ASCII, the most usual, every byte is a character of its own, so the first CR is all there is to
    // find.
    if (CountBytes(text, [](uchar byte) { return byte >= 0x80; }) == 0) {
        const size_t cr = text.find('\r');
        if (cr == std::string_view::npos)
            return kAutomaticConversion;
        return text.substr(cr + 1).starts_with('\n') ? B_ISO1_CONVERSION : B_MAC_ROMAN_CONVERSION;
    }
    const bool hasMultiByteCharacters =
        CountBytes(text, [](uchar byte) { return !IS_CHAR_START_UTF8(byte); }) != 0;
    return hasMultiByteCharacters && UTF8IsLegal(text) ? kAutomaticConversion : GuessFromLineEnds(text);
}

status_t ConvertBuffer(std::string& text, int32 conversion, bool fromUTF8, int64* substituted)
{
    if (substituted)
        *substituted = 0;
    if (conversion < 0)
        return B_OK;
    if (!fromUTF8 && conversion == B_UNICODE_CONVERSION && text.starts_with(kLittleEndianMark))
        conversion = B_UNICODE_LE_CONVERSION;

    std::string converted;
    // Room that is not used costs nothing, while growing would copy the whole text.
    converted.reserve(2 * text.size());
    const status_t status = fromUTF8 ? convert_from_utf8(conversion, text, converted, '?', substituted)
                                     : convert_to_utf8(conversion, text, converted, '?');
    text = std::move(converted);
    return status;
}
