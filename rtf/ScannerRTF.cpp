#include "rtf/ScannerRTF.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view kHexEscape = "\\'";
constexpr size_t kHexEscapeLength = 4;

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSyntax(char c)
{
    return c == '\\' || c == '{' || c == '}';
}

bool IsText(char c)
{
    return (uint8(c) >= ' ' || c == '\t') && !IsSyntax(c);
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::optional<int32> HexDigitValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Text is looked at eight bytes at a time, for most runs are long and hold only letters, digits, blanks and
// punctuation. The high bit of a byte of the result is set where the byte of the word is less than `bound`
// (at most 0x80); a borrow between the bytes may set the wrong one, but never sets one where there is none.
constexpr uint64 kEachByte = 0x0101010101010101;
constexpr uint64 kHighBits = 0x8080808080808080;

constexpr uint64 BytesBelow(uint64 word, uint8 bound)
{
    return (word - kEachByte * bound) & ~word & kHighBits;
}

constexpr uint64 BytesEqual(uint64 word, char byte)
{
    return BytesBelow(word ^ (kEachByte * uint8(byte)), 1);
}

// Whether the word may hold a byte that fails IsText. A tab does not, but it is rare enough to be left to the
// closer look that follows.
constexpr bool MayEndText(uint64 word)
{
    return (BytesBelow(word, ' ') | BytesEqual(word, '\\') | BytesEqual(word, '{') | BytesEqual(word, '}'))
           != 0;
}

static_assert(!MayEndText(0x2020202020202020) && !MayEndText(0xFFFE7E7C7A5D5B21));
static_assert(MayEndText(0x2020202020202009) && MayEndText(0x5C20202020202020)
              && MayEndText(0x2020207B20202020) && MayEndText(0x207D202020202020)
              && MayEndText(0x2020202020001F20));

// How many of the first characters of `text` pass IsText.
size_t CountLeadingText(std::string_view text)
{
    size_t count = 0;
    for (uint64 word = 0; text.size() - count >= sizeof(word); count += sizeof(word)) {
        std::memcpy(&word, text.data() + count, sizeof(word));
        if (MayEndText(word))
            break;
    }
    while (count < text.size() && IsText(text[count]))
        count++;
    return count;
}

// How many of the first characters of `text` pass the test.
template <bool (*Test)(char)>
size_t CountLeading(std::string_view text)
{
    size_t count = 0;
    while (count < text.size() && Test(text[count]))
        count++;
    return count;
}

}  // namespace

std::optional<TControlWord> TScannerRTF::ReadControlWord()
{
    if (AtEnd())
        return std::nullopt;
    if (!IsLetter(Peek()))
        return TControlWord{Take(1)};

    TControlWord word{Take(CountLeading<IsLetter>(fRest))};
    const bool negative = TakeIf('-');
    if (negative && AtEnd())
        return std::nullopt;
    // A word without digits has no count either: a later \bin must not take the digits of an earlier word.
    const std::optional<int32> digits = ReadDigits();
    fRawParameter = digits.value_or(0);
    if (digits)
        word.parameter = negative ? -*digits : *digits;
    TakeIf(' ');
    return word;
}

void TScannerRTF::ReadText(std::string& text)
{
    text.clear();
    for (;;) {
        text += Take(CountLeadingText(fRest));
        if (AtEnd() || IsSyntax(Peek()))
            return;
        Skip();
    }
}

void TScannerRTF::ReadHex(std::string& bytes, size_t limit)
{
    bytes.clear();
    int32 byte = 0;
    bool isSecondDigit = false;
    for (; bytes.size() < limit && !AtEnd() && !IsSyntax(Peek()); Skip()) {
        const std::optional<int32> digit = HexDigitValue(Peek());
        if (!digit)
            continue;
        if (isSecondDigit)
            bytes += char(byte | *digit);
        else
            byte = *digit << 4;
        isSecondDigit = !isSecondDigit;
    }
}

std::string_view TScannerRTF::ReadBinary()
{
    return Take(size_t(fRawParameter));
}

void TScannerRTF::SkipReplacement(int32 count)
{
    for (; count > 0; count--) {
        Take(CountLeading<IsWhiteSpace>(fRest));
        if (fRest.starts_with(kHexEscape)) {
            // An escape that is cut short must not take a brace for one of its digits.
            const std::string_view escape = fRest.substr(0, kHexEscapeLength);
            Take(std::min(escape.find_first_of("\\{}", kHexEscape.size()), escape.size()));
        } else if (AtEnd() || IsSyntax(Peek())) {
            return;
        } else {
            Skip();
        }
    }
}

bool TScannerRTF::SkipRest()
{
    int64 depth = 0;
    while (!AtEnd()) {
        const char c = Peek();
        Skip();
        if (c == '\\') {
            // Binary data may hold braces.
            if (const std::optional<TControlWord> word = ReadControlWord(); word && word->name == "bin")
                ReadBinary();
        } else if (c == '{') {
            depth++;
        } else if (c == '}' && depth-- == 0) {
            fRest = {};
            return false;
        }
    }
    return depth == 0;
}

std::string_view TScannerRTF::Take(size_t count)
{
    const std::string_view taken = fRest.substr(0, count);
    fRest.remove_prefix(taken.size());
    return taken;
}

bool TScannerRTF::TakeIf(char expected)
{
    if (AtEnd() || Peek() != expected)
        return false;
    Skip();
    return true;
}

std::optional<int32> TScannerRTF::ReadDigits()
{
    size_t count = 0;
    int64 value = 0;
    for (; count < fRest.size() && IsDigit(fRest[count]); count++)
        value = std::min<int64>(value * 10 + (fRest[count] - '0'), INT32_MAX);
    if (count == 0)
        return std::nullopt;
    fRest.remove_prefix(count);
    return int32(value);
}
