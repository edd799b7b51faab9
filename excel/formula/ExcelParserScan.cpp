// The scanner of TExcelParser.

#include "excel/formula/Constants.h"
#include "excel/formula/ExcelParser.h"

#include <array>
#include <limits>
#include <utility>

namespace {

// Where one text begins with another, the longer comes first. The union operator is missing because
// a comma always separates arguments.
constexpr struct {
    std::string_view text;
    TokenType type;
} kPunctuation[] = {
    {")", kCloseParenthesisToken},
    {",", kCommaToken},
    {"}", kCloseBraceToken},
    {"<=", kLessOrEqualToken},
    {">=", kGreaterOrEqualToken},
    {"<>", kNotEqualToken},
    {"!=", kNotEqualToken},
    {"<", kLessToken},
    {"=", kEqualToken},
    {">", kGreaterToken},
    {"+", kAddToken},
    {"-", kSubtractToken},
    {"*", kMultiplyToken},
    {"/", kDivideToken},
    {"^", kPowerToken},
    {"&", kConcatToken},
    {" ", kIntersectionToken},
    {":", kRangeToken},
    {"%", kPercentToken},
    {"(", kParenthesisToken},
    {"{", kArrayToken},
};

// For each character, the first punctuation that begins with it, or none: a word is told apart at once.
constexpr size_t kNoPunctuation = std::size(kPunctuation);
constexpr auto kFirstPunctuation = [] {
    std::array<uint8, 256> first{};
    first.fill(kNoPunctuation);
    // Runs backwards so that the first of several entries is stored last and stays: '<' leads to
    // "<=", not to "<".
    for (size_t index = std::size(kPunctuation); index-- > 0;)
        first[uint8(kPunctuation[index].text.front())] = uint8(index);
    return first;
}();

std::string UpperCase(std::string text)
{
    for (char& c : text) {
        // Only ASCII letters change; other bytes, such as those of accented letters, stay as they
        // are.
        if (c >= 'a' && c <= 'z')
            c += 'A' - 'a';
    }
    return text;
}

}  // namespace

status_t TExcelParser::ScanToken(TExcelToken& token)
{
    bool good = true;
    if (fRest.empty())
        token.SetType(kEndToken);
    else if (fRest.front() == '#')
        good = ScanError(token);
    else if (fRest.front() == '"')
        good = ScanString(token);
    else
        good = ScanPunctuation(token) || ScanWord(token);
    return good ? B_OK : B_ERROR;
}

bool TExcelParser::ScanPunctuation(TExcelToken& token)
{
    // For <5 the search starts at "<=", passes "<>" and stops at "<". A character that begins no
    // punctuation starts past the end, so the loop is skipped.
    for (size_t index = kFirstPunctuation[uint8(fRest.front())]; index < std::size(kPunctuation); index++) {
        const auto& [text, type] = kPunctuation[index];
        if (text.front() == fRest.front() && TakePrefix(fRest, text)) {
            token.SetType(type);
            return true;
        }
    }
    return false;
}

bool TExcelParser::ScanError(TExcelToken& token)
{
    for (const TErrorValue& error : kErrorValues) {
        if (TakePrefix(fRest, error.text)) {
            token.SetType(kErrorToken);
            // The token takes BIFF's code, not the suite's number, so #ERROR! and #VALUE! are
            // written alike.
            token.SetValue(error.code);
            return true;
        }
    }
    return false;
}

bool TExcelParser::ScanString(TExcelToken& token)
{
    // The search starts behind the opening quote. The next quote ends the string, so "a""b" scans
    // as two strings in a row, which the parser rejects.
    const size_t end = fRest.find('"', 1);
    if (end == std::string_view::npos)
        return false;
    token.SetString(fRest.substr(1, end - 1));
    fRest.remove_prefix(end + 1);
    return true;
}

bool TExcelParser::ScanWord(TExcelToken& token)
{
    // TRUE and FALSE are functions too.
    std::string_view afterBoolean = fRest;
    // Tried on a copy, so that TRUE( leaves fRest untouched for the tests below.
    if (const std::optional<bool> value = TakeBoolean(afterBoolean);
        value && !afterBoolean.starts_with('(')) {
        fRest = afterBoolean;
        token.SetType(kBooleanToken);
        token.SetValue(*value);
        return true;
    }
    if (const std::optional<double> number = TakeNumber(fRest)) {
        token.SetNum(*number);
        return true;
    }
    // Cells come before names, so what reads as a cell is not looked up as a name.
    if (const std::optional<TCellRef> cell = TakeCell(fRest))
        return ScanCells(token, *cell);
    return ScanName(token);
}

bool TExcelParser::ScanCells(TExcelToken& token, TCellRef first)
{
    // Also reads the cells behind a sheet's name. Once a separator is consumed the end of an area
    // must follow: A1: on its own is an error.
    if (!TakePrefix(fRest, ":") && !TakePrefix(fRest, kRangeSeparator)) {
        token.SetCell(first);
        return true;
    }
    const std::optional<TCellRef> last = TakeAreaEnd(fRest);
    if (last)
        token.SetArea(first, *last);
    return last.has_value();
}

bool TExcelParser::ScanName(TExcelToken& token)
{
    std::optional<std::string> function = TakeFunctionName(fRest);
    std::optional<std::string> name = function ? std::nullopt : TakeName(fRest);
    // The '(' is consumed with the name because ParseFunction takes the next token for the first
    // argument.
    if (name && TakePrefix(fRest, "("))
        function = std::exchange(name, std::nullopt);
    if (function) {
        token.SetType(kVariableFunctionToken);
        // Functions are looked up in upper case, while names keep their spelling.
        token.SetText(UpperCase(std::move(*function)));
        return true;
    }
    if (!name)
        return false;

    token.SetType(kNameToken);
    token.SetText(std::move(*name));
    // The text stays the first sheet's name when the token becomes a sheet reference, because
    // AddSheetReference searches the table by it.
    const std::optional<int32> sheet = fSheets.Find(token.Text());
    return !sheet || !AtSheetPrefix() || ScanSheetReference(token, *sheet);
}

// A sheet may have the name of a defined name, which is meant unless '!' follows, or ':', the last sheet's
// name and '!'.
bool TExcelParser::AtSheetPrefix() const
{
    // Looks ahead on a copy. With a sheet Tax, both Tax!A1 and Tax:Total!A1 qualify, while in
    // Tax+1 the word is a defined name.
    std::string_view rest = fRest;
    return (!TakePrefix(rest, ":") || TakeName(rest)) && rest.starts_with('!');
}

bool TExcelParser::ScanSheetReference(TExcelToken& token, int32 firstSheet)
{
    std::optional<int32> lastSheet = firstSheet;
    if (TakePrefix(fRest, ":")) {
        const std::optional<std::string> name = TakeName(fRest);
        // Empty, and so an error below, when no name follows the colon or no sheet has it.
        lastSheet = name ? fSheets.Find(*name) : std::nullopt;
    }
    if (!lastSheet || std::max(firstSheet, *lastSheet) > std::numeric_limits<int16>::max())
        return false;

    const std::optional<TCellRef> cell = TakePrefix(fRest, "!") ? TakeCell(fRest) : std::nullopt;
    if (!cell || !ScanCells(token, *cell))
        return false;
    // Must come after ScanCells, whose cell or area type SetSheets turns into its 3D counterpart.
    token.SetSheets(firstSheet, *lastSheet);
    return true;
}
