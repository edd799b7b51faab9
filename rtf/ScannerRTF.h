#pragma once

#include "platform/support/Types.h"

#include <optional>
#include <string>
#include <string_view>

// A control word or symbol, without its backslash.
struct TControlWord {
    std::string_view name;
    std::optional<int32> parameter;  // held to the range of the type
};

// Takes RTF apart into control words, text and data. It knows the syntax, not what anything means.
class TScannerRTF {
public:
    TScannerRTF() = default;

    // The input must outlive the scanner and the views that it hands out.
    explicit TScannerRTF(std::string_view input) : fRest(input) {}

    bool AtEnd() const { return fRest.empty(); }

    // Only before the end.
    char Peek() const { return fRest.front(); }
    void Skip() { fRest.remove_prefix(1); }

    bool LooksAt(std::string_view text) const { return fRest.starts_with(text); }

    // Reads what follows a backslash, with the blank that may end it. Gives nothing when the input ends
    // where a name or a number must follow.
    std::optional<TControlWord> ReadControlWord();

    // Replaces `text` by the text up to the next brace or backslash, without its control characters other
    // than the tab.
    void ReadText(std::string& text);

    // Replaces `bytes` by at most `limit` bytes that are spelt in pairs of hexadecimal digits before the next
    // brace or backslash. Other characters among the digits are ignored.
    void ReadHex(std::string& bytes, size_t limit);

    // The data of a \bin: as many bytes as its parameter says, whatever its sign, or all that are left; none
    // when it has no parameter.
    std::string_view ReadBinary();

    // Passes over the `count` characters that stand in for a \u in readers that do not know it. White space
    // before them does not count, and a brace or a control word ends them early.
    void SkipReplacement(int32 count);

    // Passes over the rest of the input, and tells whether it closes each group that it opens, and no other.
    [[nodiscard]] bool SkipRest();

private:
    std::string_view Take(size_t count);
    bool TakeIf(char expected);
    std::optional<int32> ReadDigits();

    std::string_view fRest;
    int32 fRawParameter = 0;
};
