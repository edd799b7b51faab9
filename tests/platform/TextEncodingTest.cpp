/*
 * Converts text between UTF-8 and other encodings and compares the results with bytes written out
 * here, with the system's iconv and with the text that a round trip began with. Conversions are
 * chosen by number, or looked up from a code page first. Two helpers expect success and return the
 * text; tests that need the count of substitutes or a refusal call the converters directly.
 */
#include "platform/support/TextEncoding.h"

#include "platform/support/Unicode.h"

#include <gtest/gtest.h>
#include <iconv.h>

using namespace std::literals;

namespace {

std::string ToUTF8(int32 conversion, std::string_view source)
{
    std::string text;
    EXPECT_EQ(convert_to_utf8(conversion, source, text), B_OK);
    return text;
}

std::string FromUTF8(int32 conversion, std::string_view source)
{
    std::string text;
    EXPECT_EQ(convert_from_utf8(conversion, source, text), B_OK);
    return text;
}

struct Case {
    int32 conversion;
    // Text that contains zero bytes needs the sv suffix, since a view made from a plain literal
    // ends at the first zero.
    std::string_view foreign;
    std::string_view utf8;
};

}  // namespace

TEST(TextEncoding, EveryConversionWorksInBothDirections)
{
    // Row 15 is big-endian UTF-16: 00 41 is A, and the surrogates D83D DE00 make one emoji. Row 13
    // switches to the Japanese set with one escape sequence and back to ASCII with another, which
    // writing must add even at the end of the text.
    const Case cases[] = {
        {0, "A\xE9", "Aé"},
        {1, "\xE8", "č"},
        {2, "\xF8", "ĝ"},
        {3, "\xF3", "ķ"},
        {4, "\xD6", "ж"},
        {5, "\xC8", "ب"},
        {6, "\xF9", "ω"},
        {7, "\xE0", "א"},
        {8, "\xF0", "ğ"},
        {9, "\xBF", "ŋ"},
        {10, "\x8E", "é"},
        {11, "\\\x82\xA0", "\\あ"},
        {12, "\xA4\xA2", "あ"},
        {13, "\x1B$B$\"\x1B(B", "あ"},
        {14, "\x93\x80", "“€"},
        {15, "\0A\xD8\x3D\xDE\0"sv, "A😀"},
        {16, "\xD6", "ж"},
        {17, "\xE6", "ж"},
        {18, "\xA6", "ж"},
        {19, "\x82", "é"},
        {20, "\xC7\xD1", "한"},
        {B_UNICODE_LE_CONVERSION, "A\0\x3D\xD8\0\xDE"sv, "A😀"},
        {*ConversionForCodePage(1250), "\x9A", "š"},
        {*ConversionForCodePage(1255), "\xE0", "א"},
        {*ConversionForCodePage(936), "\xD6\xD0", "中"},
    };
    for (const auto& [conversion, foreign, utf8] : cases) {
        EXPECT_EQ(ToUTF8(conversion, foreign), utf8) << conversion;
        EXPECT_EQ(FromUTF8(conversion, utf8), foreign) << conversion;
    }
}

TEST(TextEncoding, SubstitutesWhatCannotBeConverted)
{
    // In the UTF-16 row, D800 is half a pair without its partner, 007A is z, and the last byte is
    // half a unit: hence "?z?". The UTF-8 row gives a substitute for each ill-formed byte, two
    // before the z and three after it.
    const Case unreadable[] = {
        {B_MS_WINDOWS_CONVERSION, "a\x81z", "a?z"},
        {B_SJIS_CONVERSION, "a\x82", "a?"},
        {B_UNICODE_CONVERSION, "\xD8\0\0z\0"sv, "?z?"},
        {B_UTF8_CONVERSION, "\xC0\x80z\xED\xA0\x80", "??z???"},
        // This decoder holds a letter back to see whether a mark combines with it.
        {*ConversionForCodePage(1255), "\xE0\xFF\xE1", "א?ב"},
    };
    for (const auto& [conversion, foreign, utf8] : unreadable)
        EXPECT_EQ(ToUTF8(conversion, foreign), utf8) << conversion;

    // Each substitute is counted, and a question mark that was there is not.
    const struct {
        int32 conversion;
        std::string_view foreign;
        std::string_view utf8;
        // A character counts once however many bytes it has, and so does each ill-formed byte: the
        // emoji and the FF in the first row make 2. In "?ř?ž" only the ř counts, because the
        // question marks were in the source.
        int64 substituted;
    } unwritable[] = {
        {B_ISO1_CONVERSION, "a??z", "a😀\xFFz", 2},
        {B_ISO1_CONVERSION, "?\xE9", "?é", 0},
        {B_MS_WINDOWS_CONVERSION, "???\x9E", "?ř?ž", 1},
        {B_JIS_CONVERSION, "\x1B$B$\"\x1B(B?", "あ한", 1},
        {B_SJIS_CONVERSION, "\x82\xA0??", "あ?한", 1},
        {B_UNICODE_CONVERSION, "\0?\0?"sv, "?\xFF", 1},
        {B_UTF8_CONVERSION, "a??", "a\xC0\x80", 2},
        {B_ISO1_CONVERSION, "plain", "plain", 0},
        {B_MAC_ROMAN_CONVERSION, "?\xF0??", "?\uF8FFř\xFF", 2},
    };
    for (const auto& [conversion, foreign, utf8, substituted] : unwritable) {
        std::string text;
        // Starting at -1 shows that the count is written even where it should be 0.
        int64 counted = -1;
        EXPECT_EQ(convert_from_utf8(conversion, utf8, text, '?', &counted), B_OK);
        EXPECT_EQ(text, foreign) << conversion;
        EXPECT_EQ(counted, substituted) << conversion << ": " << utf8;
    }
}

TEST(TextEncoding, MacRomanHasTheStandardMappingBothWays)
{
    // C6 is read as the increment sign U+2206, not as the Greek delta U+0394, though writing
    // accepts the delta for the same byte too. Only the first of them survives a round trip.
    const Case cases[] = {
        {B_MAC_ROMAN_CONVERSION, "\xF0", "\uF8FF"},  // the Apple sign
        {B_MAC_ROMAN_CONVERSION, "\xC6", "\u2206"},
        {B_MAC_ROMAN_CONVERSION, "\xDB\xDE\xCA\x7F", "\u20AC\uFB01\u00A0\x7F"},
        {B_MAC_ROMAN_CONVERSION, "\xD9\xF5\xFF", "\u0178\u0131\u02C7"},
    };
    for (const auto& [conversion, foreign, utf8] : cases) {
        EXPECT_EQ(ToUTF8(conversion, foreign), utf8) << foreign;
        EXPECT_EQ(FromUTF8(conversion, utf8), foreign) << foreign;
    }
    // Every byte is a character of its own.
    for (int byte = 0; byte < 0x100; byte++) {
        // If two bytes gave the same character, or one gave a substitute, at least one byte would
        // come back changed.
        const std::string foreign(1, char(byte));
        EXPECT_EQ(FromUTF8(B_MAC_ROMAN_CONVERSION, ToUTF8(B_MAC_ROMAN_CONVERSION, foreign)), foreign) << byte;
    }
    // What other conversions give for two of the bytes still finds them; what Mac Roman lacks does not.
    EXPECT_EQ(FromUTF8(B_MAC_ROMAN_CONVERSION, "\u0394\uE01E\u0100x\xFF"), "\xC6\xF0?x?");
}

// Our own table, which spares loading the system's converter from the disk, converts as that does: every
// byte, and every character, the ill-formed among them.
TEST(TextEncoding, Windows1252IsConvertedAsTheSystemConvertsIt)
{
    const auto systemConverts = [](const char* to, const char* from, std::string_view source) {
        const iconv_t descriptor = iconv_open(to, from);
        // Eight bytes are ample for one character: a byte of CP1252 becomes at most three bytes of
        // UTF-8, and a character becomes at most one byte of CP1252.
        std::string converted(8, '\0');
        char* in = const_cast<char*>(source.data());
        size_t inLeft = source.size();
        char* out = converted.data();
        size_t outLeft = converted.size();
        const bool done = iconv(descriptor, &in, &inLeft, &out, &outLeft) != size_t(-1) && inLeft == 0;
        iconv_close(descriptor);
        // iconv leaves in outLeft the room it did not use. For é in UTF-8 that is 6, so 8 - 6 = 2
        // bytes are kept.
        converted.resize(converted.size() - outLeft);
        // A failure becomes one question mark, to match the substitute that our converter writes
        // for a single character.
        return done ? converted : "?";
    };
    for (int byte = 0; byte < 0x100; byte++) {
        const std::string foreign(1, char(byte));
        EXPECT_EQ(ToUTF8(B_MS_WINDOWS_CONVERSION, foreign), systemConverts("UTF-8", "CP1252", foreign))
            << byte;
    }
    std::string utf8;
    for (char32_t character = 0; character <= 0x10FFFF; character++) {
        // Surrogates are not characters, and UTF-8 has no well-formed bytes for them.
        if (character >= 0xD800 && character < 0xE000)
            continue;
        utf8.clear();
        AppendUTF8(utf8, character);
        // An assertion stops at the first difference; an expectation could report over a million
        // of them.
        ASSERT_EQ(FromUTF8(B_MS_WINDOWS_CONVERSION, utf8), systemConverts("CP1252", "UTF-8", utf8))
            << uint32(character);
    }
    // Each byte of what is ill-formed is a substitute of its own.
    EXPECT_EQ(FromUTF8(B_MS_WINDOWS_CONVERSION, "a\xC0\x80\xED\xA0\x80\xF4\x90\x80\x80z"), "a?????????z");
}

TEST(TextEncoding, LongTextKeepsEveryCharacter)
{
    // The text is 1 + 5000 * 7 = 35001 bytes long. The leading letter and the newlines put the
    // two-byte characters of Shift-JIS at odd and even offsets alike, and in JIS the switches
    // between character sets recur throughout the text.
    std::string utf8 = "a";
    for (int i = 0; i < 5000; i++)
        utf8 += "あい\n";
    for (const int32 conversion : {B_SJIS_CONVERSION, B_JIS_CONVERSION})
        EXPECT_EQ(ToUTF8(conversion, FromUTF8(conversion, utf8)), utf8) << conversion;
}

TEST(TextEncoding, RefusesAConversionItLacks)
{
    std::string text;
    // 21 is the first number after the run from 0 to 20 used above. Plain ASCII is refused as
    // well, although most encodings would leave it unchanged.
    EXPECT_EQ(convert_to_utf8(21, "plain", text), B_BAD_VALUE);
    EXPECT_EQ(convert_from_utf8(-1, "plain", text), B_BAD_VALUE);
    EXPECT_FALSE(ConversionForCodePage(12345));
}
