#include "host/Options.h"

#include "platform/storage/Entry.h"
#include "platform/support/Diagnostics.h"
#include "platform/translation/TranslatorRoster.h"

#include <charconv>
#include <map>
#include <optional>

const char* const kHelpText = R"( [options] INPUT OUTPUT

Converts a document. INPUT is recognised by its content, and OUTPUT gets the format of its extension:

  doc  Word    rtf  Rich Text Format  txt  plain text     vwp  native word-processing stream
  xls  Excel   csv  comma-delimited   tsv  tab-delimited  vss  native spreadsheet stream

Options:
  --to FORMAT      write this format, whatever OUTPUT is called
  --from FORMAT    read text as txt, csv or tsv, whatever INPUT is called
  --set KEY=VALUE  override a text setting for this run:
                     conversion  -3 automatic, -2 none (UTF-8), 0 to 9 ISO 8859-1 to 8859-10, 10 Mac Roman,
                                 11 Shift-JIS, 12 EUC-JP, 13 JIS, 14 Windows-1252, 15 UTF-16, 16 KOI8-R,
                                 17 Windows-1251, 18 DOS 866, 19 DOS 437, 20 EUC-KR
                     line_type   the end of a spreadsheet row: 0 LF, 1 CR, 2 CR LF
                     use_styles  true or false: keep fonts and colours in the text file's attributes
  --list           print the add-ons and their formats
  --verbose        print the translators' diagnostics
  --help           print this
  --version        print the version

Exit status: 0 converted, 1 failed (OUTPUT is then untouched), 2 bad usage.
)";

namespace {

using MaybeError = std::optional<UsageError>;

struct Arguments {
    Options options;
    std::vector<std::string> paths;
    std::map<std::string, std::string> settings;
};

MaybeError TakeValue(const std::string& option, const std::string& value, Arguments& parsed)
{
    if (option == "--set") {
        const size_t equals = value.find('=');
        if (equals == std::string::npos)
            return UsageError{"--set takes KEY=VALUE, not '" + value + "'"};
        parsed.settings[value.substr(0, equals)] = value.substr(equals + 1);
        return std::nullopt;
    }

    const FileFormat* format = FormatNamed(value);
    if (option == "--from" && (!format || !format->isText))
        return UsageError{"--from takes txt, csv or tsv, not '" + value + "'"};
    if (!format)
        return UsageError{"unknown format '" + value + "'"};
    (option == "--to" ? parsed.options.to : parsed.options.from) = format;
    return std::nullopt;
}

MaybeError TakeArguments(std::span<char* const> arguments, Arguments& parsed)
{
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string argument = *next++;
        if (argument == "--") {
            parsed.paths.insert(parsed.paths.end(), next, arguments.end());
            break;
        }
        if (argument == "--to" || argument == "--from" || argument == "--set") {
            if (next == arguments.end())
                return UsageError{argument + " needs a value"};
            if (MaybeError error = TakeValue(argument, *next++, parsed))
                return error;
        } else if (argument == "--list") {
            parsed.options.action = Options::Action::kList;
        } else if (argument == "--help") {
            parsed.options.action = Options::Action::kHelp;
        } else if (argument == "--version") {
            parsed.options.action = Options::Action::kVersion;
        } else if (argument == "--verbose") {
            SetDiagnosticsEnabled(true);
        } else if (argument.starts_with('-')) {
            return UsageError{"unknown option '" + argument + "'"};
        } else {
            parsed.paths.push_back(argument);
        }
    }
    return std::nullopt;
}

// The numbers that a setting takes, where not every number means something.
struct NumberRange {
    std::string_view key;
    std::string_view takes;
    bool (*accepts)(int32 number);
};

constexpr NumberRange kNumberRanges[] = {
    {"conversion", "-3, -2 or 0 to 20",
     [](int32 number) { return number == -3 || number == -2 || (number >= 0 && number <= 20); }},
    {"line_type", "0, 1 or 2", [](int32 number) { return number >= 0 && number <= 2; }},
};

// The add-ons' own settings messages tell which keys there are, and their types.
MaybeError AddSetting(const std::string& key, const std::string& value, BMessage& settings)
{
    BMessage known;
    for (const BTranslator& translator : BTranslatorRoster::Default().Translators())
        translator.GetConfigMessage(known);

    if (bool flag = false; known.FindBool(key, &flag) == B_OK) {
        flag = value == "true" || value == "1";
        if (!flag && value != "false" && value != "0")
            return UsageError{key + " takes true or false, not '" + value + "'"};
        settings.AddBool(key, flag);
    } else if (int32 number = 0; known.FindInt32(key, &number) == B_OK) {
        const auto* range = std::ranges::find(kNumberRanges, key, &NumberRange::key);
        const bool isRanged = range != std::end(kNumberRanges);
        const char* end = value.data() + value.size();
        const auto result = std::from_chars(value.data(), end, number);
        if (result.ec != std::errc() || result.ptr != end || (isRanged && !range->accepts(number)))
            return UsageError{key + " takes " + std::string(isRanged ? range->takes : "a number") + ", not '"
                              + value + "'"};
        settings.AddInt32(key, number);
    } else {
        return UsageError{"unknown setting '" + key + "'"};
    }
    return std::nullopt;
}

// Whether the output is the input, by whatever name or link: writing it would replace the input with what the
// output format keeps of it.
bool IsTheSameFile(const std::string& input, const std::string& output)
{
    const node_ref source = BEntry(input, true).NodeRef();
    return source != node_ref() && BEntry(output, true).NodeRef() == source;
}

}  // namespace

std::variant<Options, UsageError> ParseOptions(std::span<char* const> arguments)
{
    SetDiagnosticsEnabled(false);
    Arguments parsed;
    Options& options = parsed.options;
    if (const MaybeError error = TakeArguments(arguments, parsed))
        return *error;
    if (options.action != Options::Action::kConvert)
        return options;

    if (parsed.paths.size() != 2)
        return UsageError{"expected an INPUT and an OUTPUT"};
    options.input = parsed.paths[0];
    options.output = parsed.paths[1];
    if (IsTheSameFile(options.input, options.output))
        return UsageError{"'" + options.output + "' is the input itself; name another OUTPUT"};

    if (!options.to)
        options.to = FormatOfPath(options.output);
    if (!options.to)
        return UsageError{"cannot tell the format of '" + options.output + "' from its extension; use --to"};
    if (const FileFormat* named = FormatOfPath(options.input);
        !options.from && named && named->isText && named->type != kPlainTextType)
        options.from = named;

    for (const auto& [key, value] : parsed.settings) {
        if (const MaybeError error = AddSetting(key, value, options.settings))
            return *error;
    }
    return options;
}
