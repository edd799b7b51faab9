/*
 * Scans the text of a font configuration file for the paths and family names it holds, and reduces
 * family names to keys for comparison. Add() first takes the comments out, then goes from one '<'
 * to the next: TagAt() cuts out the tag, AttributeOf() looks up its attributes and Decoded()
 * resolves the references in values and contents. What it finds gathers in two sets and two flags
 * that Add() only ever moves towards the cautious answer, so several files can be added in any
 * order. FamilyKey() needs none of that state and works on a single name.
 */
#include "platform/interface/FontConfigurationText.h"

#include "platform/support/Unicode.h"

#include <algorithm>
#include <optional>

namespace {

// Stands in a key for a run of letters of scripts with cases, and for bytes that are not UTF-8.
constexpr char kCasedRun = '\xFF';

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Scripts that have no cases, whose letters the configuration compares as they are.
bool IsCaseless(char32_t c)
{
    // Both ends of a range belong to it.
    constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x0590, 0x08FF}, {0x0900, 0x109F}, {0x1100, 0x11FF}, {0x1200, 0x139F},   {0x1780, 0x18AF},
        {0x2E80, 0x2FDF}, {0x3000, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
        {0xAC00, 0xD7AF}, {0xF900, 0xFAFF}, {0xFF61, 0xFFDC}, {0x20000, 0x3FFFF},
    };
    return std::ranges::any_of(kRanges,
                               [&](const auto& range) { return c >= range.first && c <= range.second; });
}

// The letters outside ASCII whose folded forms hold ASCII letters, as those letters, with kCasedRun for the
// rest of the folded form.
const char* FoldedToASCII(char32_t c)
{
    // With these, "Straße" and "STRASSE" both get the key "strasse": the sharp s adds "ss", just
    // as the two capitals do.
    switch (c) {
    case 0x00DF:
    case 0x1E9E: return "ss";
    case 0x0130: return "i\xFF";
    // The n may follow the escape directly because it is no hex digit. A letter from a to f there
    // would be read as part of the escape.
    case 0x0149: return "\xFFn";
    case 0x017F: return "s";
    case 0x01F0: return "j\xFF";
    case 0x1E96: return "h\xFF";
    case 0x1E97: return "t\xFF";
    case 0x1E98: return "w\xFF";
    case 0x1E99: return "y\xFF";
    case 0x1E9A: return "a\xFF";
    case 0x212A: return "k";
    case 0xFB00: return "ff";
    case 0xFB01: return "fi";
    case 0xFB02: return "fl";
    case 0xFB03: return "ffi";
    case 0xFB04: return "ffl";
    case 0xFB05:
    case 0xFB06: return "st";
    default: return nullptr;
    }
}

void AppendCasedRun(std::string& key)
{
    // One mark stands for a run of any length, so names whose runs differ in length still share a
    // key. The byte 0xFF never occurs in UTF-8, so the mark cannot be confused with a letter that
    // was kept.
    if (key.empty() || key.back() != kCasedRun)
        key += kCasedRun;
}

// The text with the references to XML's own entities and to characters replaced; none if it holds another.
std::optional<std::string> Decoded(std::string_view text)
{
    constexpr std::pair<std::string_view, char> kEntities[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
    };
    std::string decoded;
    for (size_t at = 0; at < text.size();) {
        if (text[at] != '&') {
            decoded += text[at++];
            continue;
        }
        // An '&' with no ';' after it makes the whole text unreadable rather than standing for
        // itself.
        const size_t end = text.find(';', at);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = text.substr(at + 1, end - at - 1);
        at = end + 1;
        if (const auto* entity =
                std::ranges::find(kEntities, name, &std::pair<std::string_view, char>::first);
            entity != std::end(kEntities)) {
            decoded += entity->second;
            continue;
        }
        const bool hex = name.starts_with("#x");
        // At least one digit must follow "#" or "#x", so "&#;" and "&#x;" are refused, as is the
        // name of an entity not in the table.
        if (!name.starts_with('#') || name.size() < (hex ? 3U : 2U))
            return std::nullopt;
        char32_t character = 0;
        for (const char digit : name.substr(hex ? 2 : 1)) {
            const int value = digit >= '0' && digit <= '9'          ? digit - '0'
                              : hex && digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                              : hex && digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                                    : -1;
            // Tested before the multiplication, so that a long row of digits stops here instead of
            // wrapping round. At Unicode's last code point the next step gives at most 0x10FFFF *
            // 16 + 15, which fits in 32 bits.
            if (value < 0 || character > kLastCodePoint)
                return std::nullopt;
            // For "&#x41;" the value goes from 4 to 4 * 16 + 1 = 65, the letter A.
            character = character * (hex ? 16 : 10) + char32_t(value);
        }
        // The limit is tested again because the last digit may have passed it. Zero and lone
        // surrogates are refused too.
        if (character == 0 || character > kLastCodePoint || IsHighSurrogate(character)
            || IsLowSurrogate(character))
            return std::nullopt;
        AppendUTF8(decoded, character);
    }
    return decoded;
}

// Every comment taken out, so that what it holds is not taken for elements, nor splits a text.
std::string WithoutComments(std::string_view text)
{
    // The pieces are joined with nothing between them, so "Sa<!-- x -->ns" becomes "Sans". A
    // comment that is never closed takes the rest of the text with it.
    std::string kept;
    size_t at = 0;
    for (size_t opened; (opened = text.find("<!--", at)) != std::string_view::npos;) {
        kept.append(text.substr(at, opened - at));
        // The search starts after the four opening characters, so that their dashes do not count
        // towards the closing "-->".
        const size_t closed = text.find("-->", opened + 4);
        if (closed == std::string_view::npos)
            return kept;
        at = closed + 3;
    }
    kept.append(text.substr(at));
    return kept;
}

// An attribute of a start tag: absent, its decoded value, or present with a value that cannot be read.
struct Attribute {
    bool present = false;
    std::optional<std::string> value;

    // An optional without a value equals no string, so an unreadable value gives false here.
    // Callers for whom that matters must ask IsUnreadable() as well.
    bool Is(std::string_view wanted) const { return present && value == wanted; }
    bool IsUnreadable() const { return present && !value; }
};

// Tries each place where the name occurs until one has a blank before it and '=' after it, with
// blanks allowed around the '='. So "name" is not found in "rename=" or in "names=".
Attribute AttributeOf(std::string_view tag, std::string_view name)
{
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsBlank(tag[at - 1]))
            continue;
        size_t next = at + name.size();
        while (next < tag.size() && IsBlank(tag[next]))
            next++;
        if (next >= tag.size() || tag[next] != '=')
            continue;
        next++;
        while (next < tag.size() && IsBlank(tag[next]))
            next++;
        if (next >= tag.size() || (tag[next] != '"' && tag[next] != '\''))
            return {true, std::nullopt};
        // Only the quote that opened the value ends it, so the other kind may stand inside.
        const size_t end = tag.find(tag[next], next + 1);
        if (end == std::string_view::npos)
            return {true, std::nullopt};
        return {true, Decoded(tag.substr(next + 1, end - next - 1))};
    }
    return {};
}

// A tag between '<' and '>': its name, whether it closes an element, and its attributes.
struct Tag {
    // The views point into the scanned text, which must outlive the tag and stay unchanged.
    std::string_view name;
    bool closes = false;
    std::string_view whole;
};

// For "</dir>" this gives the name "dir" with `closes` set. `whole` keeps its slashes, and Add()
// relies on that to recognise an element that closes itself.
Tag TagAt(std::string_view text, size_t opened, size_t closed)
{
    Tag tag;
    tag.whole = text.substr(opened + 1, closed - opened - 1);
    std::string_view rest = tag.whole;
    if (rest.starts_with('/')) {
        tag.closes = true;
        rest.remove_prefix(1);
    }
    // Without a delimiter the search gives npos, which min() turns into the full length.
    const size_t end = std::min(rest.find_first_of(" \t\n\r/"), rest.size());
    tag.name = rest.substr(0, end);
    return tag;
}

}  // namespace

std::string FamilyKey(std::string_view family)
{
    // The configuration is given the name as a C string.
    family = family.substr(0, family.find('\0'));
    std::string key;
    while (!family.empty()) {
        // The loop relies on TakeUTF8() shortening `family` even when it fails, as nothing else
        // here does.
        const std::optional<char32_t> taken = TakeUTF8(family);
        if (!taken) {
            AppendCasedRun(key);
            continue;
        }
        const char32_t c = *taken;
        if (c < 0x80) {
            // Dropping blanks and lowering case gives "DejaVu Sans" and "dejavusans" the same key.
            if (!IsBlank(char(c)))
                key += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else if (IsCaseless(c)) {
            AppendUTF8(key, c);
        } else if (const char* folded = FoldedToASCII(c)) {
            for (const char* part = folded; *part; part++) {
                if (*part == kCasedRun)
                    AppendCasedRun(key);
                else
                    key += *part;
            }
        } else {
            // Which letter it was is lost on purpose: "Ärial" and "Örial" share a key.
            AppendCasedRun(key);
        }
    }
    return key;
}

void FontConfigurationText::Add(std::string_view original, const std::set<std::string>& folders,
                                const std::string& home, const std::string& dataHome,
                                const std::string& configHome)
{
    // Kept in a local string for the whole scan, because the tags and their attributes are read
    // through views into it.
    const std::string text = WithoutComments(original);
    // Whether the innermost <test> or <edit> is of the family, or of something that cannot be read.
    bool inFamilyRule = false;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        if (text.compare(at, 9, "<![CDATA[") == 0) {
            // A text that the scan below would not see.
            namesAllAlike = false;
            // The hidden text could be a family or a path, so both flags take the cautious answer.
            usesWorkingDirectory = true;
            continue;
        }
        const size_t closed = text.find('>', at);
        if (closed == std::string::npos)
            return;
        const Tag tag = TagAt(text, at, closed);
        // The first '>' may belong to a declaration inside the brackets, but the '[' comes before
        // it and is still seen. The scan then goes on through the declarations, whose tag names
        // match nothing below.
        if (tag.name == "!DOCTYPE") {
            // Declarations of entities and attribute defaults.
            if (tag.whole.find('[') != std::string_view::npos)
                namesAllAlike = false;
            continue;
        }
        const Attribute name = AttributeOf(tag.whole, "name");
        if (tag.name == "test" || tag.name == "edit") {
            // A closing tag resets this, so the rule ends with its element.
            inFamilyRule = !tag.closes && (name.Is("family") || name.IsUnreadable());
            const Attribute compare = AttributeOf(tag.whole, "compare");
            // Without a readable "compare" that asks for part of a name, the test leaves the flag
            // alone.
            if (inFamilyRule && tag.name == "test"
                && (compare.Is("contains") || compare.Is("not_contains") || compare.IsUnreadable()))
                namesAllAlike = false;
            continue;
        }
        // A name joined from pieces need not be among `families`, which holds only the pieces.
        if (tag.name == "plus" && inFamilyRule)
            namesAllAlike = false;
        if (tag.closes || tag.whole.ends_with('/'))
            continue;

        const bool isString = tag.name == "string" || tag.name == "family";
        const bool isPath =
            tag.name == "include" || tag.name == "dir" || tag.name == "cachedir" || tag.name == "remap-dir";
        if (!isString && !isPath)
            continue;
        const size_t contentEnd = text.find('<', closed);
        // The text must run straight up to its own closing tag. For "dir" the five characters at
        // the next '<' have to be "</dir".
        if (contentEnd == std::string::npos
            || text.compare(contentEnd, tag.name.size() + 2, "</" + std::string(tag.name)) != 0) {
            // An element inside, or a text in pieces.
            if (isString)
                namesAllAlike = false;
            else
                usesWorkingDirectory = true;
            continue;
        }
        std::optional<std::string> content =
            Decoded(std::string_view(text).substr(closed + 1, contentEnd - closed - 1));
        if (isString) {
            if (content)
                families.insert(std::move(*content));
            else
                namesAllAlike = false;
            continue;
        }

        const Attribute prefix = AttributeOf(tag.whole, "prefix");
        // With the prefix "cwd" the path is still recorded below. Only an unreadable content
        // leaves nothing to record.
        if (!content || prefix.Is("cwd") || prefix.IsUnreadable()) {
            usesWorkingDirectory = true;
            if (!content)
                continue;
        }
        std::string path = std::move(*content);
        std::erase_if(path, IsBlank);
        if (path.empty())
            continue;
        const bool unprefixed = !prefix.present || prefix.Is("default");
        // A plain `<dir>fonts</dir>` sets the flag, while the same with the prefix "xdg" does not.
        // A relative include does not set it either, and is looked for in `folders` below.
        if (tag.name != "include" && unprefixed && path[0] != '/' && path[0] != '~')
            usesWorkingDirectory = true;
        // Cache and remapped folders count only for the flag above; their paths are not recorded.
        if (tag.name != "include" && tag.name != "dir")
            continue;
        // The "~" is tested first, so it wins over a prefix. With the home "/home/u", "~/.fonts"
        // gives "/home/u/.fonts", and "~" alone gives the home itself. A relative name without
        // "xdg" is added once for every folder.
        if (path[0] == '~')
            paths.insert(home + path.substr(1));
        else if (prefix.Is("xdg"))
            paths.insert((tag.name == "include" ? configHome : dataHome) + "/" + path);
        else if (path[0] == '/')
            paths.insert(path);
        else
            for (const std::string& folder : folders)
                paths.insert(std::string(folder).append("/").append(path));
    }
}
