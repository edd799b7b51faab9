/*
 * Turns cell references and names into the suite's formula text and reads them back, along with
 * numbers and booleans. The readers work on a view that they shorten past what they took, and
 * commit the shorter view only on success, so a caller can try one after another on the same text.
 * The writer of names asks the readers of booleans and cells whether a bare name could be
 * mistaken, so a change to what those accept also changes which names are quoted. TakeName makes
 * no such check and takes A1 or TRUE as a name, so the other readings must be tried before it.
 */
#include "excel/formula/FormulaSyntax.h"

#include "excel/biff/Records.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

namespace {

constexpr int32 kLetters = 26;

// A BIFF8 sheet has this many rows; an area that runs to the last of them spans whole columns.
constexpr uint32 kBiff8Rows = 65536;
constexpr char kNameQuote = '\'';

// 0 for A or a, and so on.
std::optional<int32> LetterNumber(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    return std::nullopt;
}

std::optional<int32> TakeLetter(std::string_view& text)
{
    const std::optional<int32> letter = text.empty() ? std::nullopt : LetterNumber(text.front());
    if (letter)
        text.remove_prefix(1);
    return letter;
}

template <typename Number, typename... Format>
std::optional<Number> TakeConverted(std::string_view& text, Format... format)
{
    Number number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, format...);
    // A number out of range is an error here too, and leaves the text whole just as missing digits
    // do.
    if (error != std::errc())
        return std::nullopt;
    text.remove_prefix(end - text.data());
    return number;
}

size_t IdentifierLength(std::string_view text)
{
    // The first character is held to a stricter rule than the rest: a leading digit or underscore
    // gives 0, so such a name has to be quoted.
    if (text.empty() || !LetterNumber(text.front()))
        return 0;
    return std::ranges::find_if_not(text, IsNameCharacter) - text.begin();
}

std::optional<std::string> TakeQuotedName(std::string_view& text)
{
    std::string name;
    // The caller has seen the opening quote. Each further turn skips the second quote of a doubled
    // pair, so 'it''s' yields it's.
    for (std::string_view rest = text.substr(1);; rest.remove_prefix(1)) {
        const size_t quote = rest.find(kNameQuote);
        if (quote == std::string_view::npos)
            return std::nullopt;
        name += rest.substr(0, quote);
        rest.remove_prefix(quote + 1);
        if (!rest.starts_with(kNameQuote)) {
            text = rest;
            return name;
        }
        name += kNameQuote;
    }
}

// A cell in one of the first `rows` rows.
std::optional<TCellRef> TakeCellBelow(std::string_view& text, uint32 rows)
{
    std::string_view rest = text;
    const bool columnRelative = !TakePrefix(rest, "$");
    std::optional<int32> column = TakeLetter(rest);
    if (!column)
        return std::nullopt;
    // The first letter counts from 1 when a second follows: AB is (0 + 1) * 26 + 1 = 27.
    if (const std::optional<int32> second = TakeLetter(rest))
        column = (*column + 1) * kLetters + *second;

    const bool rowRelative = !TakePrefix(rest, "$");
    // Row 0 also stands for missing or overflowing digits, so the range check below rejects a
    // third letter, as in ABC1, as well.
    const uint32 row = TakeConverted<uint32>(rest).value_or(0);
    if (row < 1 || row > rows || *column >= kBiffColumns)
        return std::nullopt;
    text = rest;
    return TCellRef{uint16(row - 1), uint16(*column), rowRelative, columnRelative};
}

}  // namespace

std::optional<bool> TakeBoolean(std::string_view& text)
{
    if (text.empty()
        || (text.front() != 'T' && text.front() != 't' && text.front() != 'F' && text.front() != 'f'))
        return std::nullopt;
    // Only the front is matched, so TRUEST loses its first four letters; mixed case such as True
    // is not taken.
    if (TakePrefix(text, "TRUE") || TakePrefix(text, "true"))
        return true;
    if (TakePrefix(text, "FALSE") || TakePrefix(text, "false"))
        return false;
    return std::nullopt;
}

std::optional<double> TakeNumber(std::string_view& text)
{
    std::string_view rest = text;
    const bool hexadecimal = text.starts_with('0') && (TakePrefix(rest, "0x") || TakePrefix(rest, "0X"));

    // The conversion would also take "inf" and "nan", with which INFO and many names begin.
    const std::string_view starts = hexadecimal ? ".0123456789ABCDEFabcdef" : ".0123456789";
    // This also turns away a minus sign, which the conversion would accept.
    if (rest.empty() || starts.find(rest.front()) == std::string_view::npos)
        return std::nullopt;
    const std::optional<double> number =
        TakeConverted<double>(rest, hexadecimal ? std::chars_format::hex : std::chars_format::general);
    if (number)
        text = rest;
    return number;
}

std::string EmitCellName(TCellRef cell)
{
    // Put together in place, as every reference of every formula is: two marks, two letters and a row.
    char name[2 + 2 + std::numeric_limits<uint16>::digits10 + 1];
    char* at = name;
    if (!cell.columnRelative)
        *at++ = '$';
    // The remainder keeps a column beyond the sheet within two letters, which is all the buffer
    // has room for.
    const int32 column = cell.column % kBiffColumns;
    if (column >= kLetters)
        *at++ = char('A' + column / kLetters - 1);
    *at++ = char('A' + column % kLetters);
    if (!cell.rowRelative)
        *at++ = '$';
    at = std::to_chars(at, std::end(name), int32(cell.row) + 1).ptr;
    return {name, at};
}

std::optional<TCellRef> TakeCell(std::string_view& text)
{
    return TakeCellBelow(text, kBiff5Rows);
}

std::optional<TCellRef> TakeAreaEnd(std::string_view& text)
{
    std::string_view rest = text;
    // Reading with the larger limit first lets the last BIFF8 row through; the rows between the
    // two limits are refused rather than moved, and the text stays whole.
    std::optional<TCellRef> cell = TakeCellBelow(rest, kBiff8Rows);
    if (cell && cell->row == kBiff8Rows - 1)
        cell->row = kBiff5Rows - 1;
    else if (cell && cell->row >= kBiff5Rows)
        return std::nullopt;
    text = rest;
    return cell;
}

std::string EmitName(std::string_view name)
{
    std::string_view probe = name;
    // Both probes match a prefix, so A1B and TRUEST are quoted as well as A1 and TRUE.
    if (IdentifierLength(name) == name.size() && !TakeBoolean(probe) && !TakeCell(probe))
        return std::string(name);

    std::string quoted(1, kNameQuote);
    for (const char c : name)
        quoted.append(c == kNameQuote ? 2 : 1, c);
    return quoted += kNameQuote;
}

std::optional<std::string> TakeName(std::string_view& text)
{
    if (text.starts_with(kNameQuote))
        return TakeQuotedName(text);
    const std::string_view name = text.substr(0, IdentifierLength(text));
    if (name.empty())
        return std::nullopt;
    text.remove_prefix(name.size());
    return std::string(name);
}

std::optional<std::string> TakeFunctionName(std::string_view& text)
{
    size_t length = IdentifierLength(text);
    // ERROR.TYPE( grows from 5 to 5 + 1 + 4 = 10; a full stop with no letter after it ends the
    // name, and the parenthesis test then fails.
    while (length > 0 && text.substr(length).starts_with('.')) {
        const size_t word = IdentifierLength(text.substr(length + 1));
        if (word == 0)
            break;
        length += 1 + word;
    }
    if (length == 0 || !text.substr(length).starts_with('('))
        return std::nullopt;
    std::string name(text.substr(0, length));
    text.remove_prefix(length + 1);
    return name;
}
