#include "rtf/TextEncoderRTF.h"

#include "kit/doc/TranslatorPart_WP.h"
#include "kit/font/FontTable.h"
#include "platform/support/TextEncoding.h"
#include "platform/support/Unicode.h"
#include "rtf/ControlWords.h"

#include <algorithm>

namespace {

constexpr char32_t kFirstNonASCII = 0x80;

// Characters that RTF has symbols for.
constexpr char32_t kNonBreakingHyphen = U'\u2011';
constexpr char32_t kOptionalHyphen = U'\u00AD';

// The part of Latin-1 on which it agrees with Windows-1252, the code page of the file.
constexpr char32_t kFirstUpperLatin = 0xA0;
constexpr char32_t kLastUpperLatin = 0xFF;

bool StandsForItself(char c)
{
    return uint8(c) < kFirstNonASCII && c != '\\' && c != '{' && c != '}' && c != '\0' && c != kLineBreak
           && c != TTranslatorPart_WP::kPageBreak;
}

void AppendHexEscape(std::string& out, uint8 byte)
{
    out += "\\'";
    AppendHexDigits(out, byte);
}

void AppendUnicodeUnit(std::string& out, char16_t unit)
{
    AppendControlWord(out, "u", int16(unit));
    out += '?';
}

void AppendUnicode(std::string& out, char32_t character)
{
    if (character < kFirstSupplementary) {
        AppendUnicodeUnit(out, char16_t(character));
    } else {
        AppendUnicodeUnit(out, HighSurrogate(character));
        AppendUnicodeUnit(out, LowSurrogate(character));
    }
}

void AppendWestern(std::string& out, char32_t character)
{
    if (character == '\\' || character == '{' || character == '}')
        out += {'\\', char(character)};
    else if (character >= kFirstUpperLatin && character <= kLastUpperLatin)
        AppendHexEscape(out, uint8(character));
    else if (character == '\0' || character >= kFirstNonASCII)
        AppendUnicode(out, character);
    else
        out += char(character);
}

void AppendShiftJIS(std::string& out, char32_t character)
{
    std::string source;
    AppendUTF8(source, character);
    std::string bytes;
    convert_from_utf8(B_SJIS_CONVERSION, source, bytes, '\0');

    // The conversion gives look-alikes for some characters that it lacks, such as '\' for the yen sign.
    std::string readBack;
    // Only a character that survives the round trip is written as bytes.
    convert_to_utf8(B_SJIS_CONVERSION, bytes, readBack);
    if (readBack != source) {
        AppendUnicode(out, character);
        return;
    }
    for (const char byte : bytes)
        AppendHexEscape(out, byte);
}

}  // namespace

void convertToRTFBuffer(std::string_view text, int32 charSet, std::string& out)
{
    const bool isShiftJIS = charSet == kShiftJISCharSet;
    while (!text.empty()) {
        // Shift-JIS text never takes this path, so even its ASCII letters end up as hex escapes.
        if (!isShiftJIS && StandsForItself(text.front())) {
            const size_t length =
                std::ranges::find_if_not(text, [](char c) { return StandsForItself(c); }) - text.begin();
            out += text.substr(0, length);
            text.remove_prefix(length);
            continue;
        }

        // Nothing else on this path shortens the text, so the loop relies on TakeUTF8 to consume
        // something even when it fails.
        const char32_t character = TakeUTF8(text).value_or('?');
        if (character == kLineBreak)
            out += "\\line ";
        else if (character == kNonBreakingHyphen)
            out += "\\_";
        else if (character == kOptionalHyphen)
            out += "\\-";
        else if (character == TTranslatorPart_WP::kPageBreak)
            out += "\\page ";
        else if (isShiftJIS)
            AppendShiftJIS(out, character);
        else
            AppendWestern(out, character);
    }
}
