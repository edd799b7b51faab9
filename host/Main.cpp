#include "host/Converter.h"
#include "host/ProgressBar.h"
#include "platform/support/Console.h"
#include "platform/support/Heap.h"
#include "platform/translation/TranslatorRoster.h"

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadUsage = 2;
constexpr std::chrono::milliseconds kProgressDelay(250);

void PrintFormats(const char* verb, std::span<const translation_format> rows)
{
    for (const translation_format& row : rows) {
        const FileFormat* format = FormatOfType(row.type);
        const std::string name(format ? format->name : "");
        const std::string type = *row.MIME ? std::string(" [") + row.MIME + "]" : "";
        std::printf("  %-6s  %-3s  %s%s\n", verb, name.c_str(), row.name, type.c_str());
    }
}

void ListAddOns()
{
    for (const BTranslator& translator : BTranslatorRoster::Default().Translators()) {
        std::printf("%s, %s (%d)\n", translator.Name(), translator.Info(), translator.Version());
        PrintFormats("reads", translator.InputFormats());
        PrintFormats("writes", translator.OutputFormats());
    }
}

// The text add-on counts the characters that the output's character set cannot hold, which it wrote as '?'.
// The file is still written, but the user should know that it lost them.
void ReportSubstitutes(const std::string& output, const BMessage& ioExtension)
{
    int32 count = 0;
    if (ioExtension.FindInt32("substituted_characters", &count) != B_OK || count <= 0)
        return;
    std::fprintf(stderr, "vesk-translate: %s: %d %s that its character set cannot hold became '?'\n",
                 output.c_str(), count, count == 1 ? "character" : "characters");
}

int Convert(const Options& options)
{
    ReportFileSizeLimitAsError();
    std::error_code error;
    const uintmax_t inputSize = std::filesystem::file_size(options.input, error);
    TuneHeapForOneJob(error ? 0 : int64(std::min<uintmax_t>(inputSize, INT64_MAX)));
    BMessage ioExtension = options.settings;
    std::optional<ProgressBar> progress;
    if (IsTerminal(stderr))
        ioExtension.AddPointer("progress_invoker",
                               static_cast<BInvoker*>(&progress.emplace(stderr, kProgressDelay)));

    const std::optional<Failure> failure = ConvertFile(options, ioExtension);
    progress.reset();
    if (!failure) {
        ReportSubstitutes(options.output, ioExtension);
        return EXIT_SUCCESS;
    }
    std::fprintf(stderr, "vesk-translate: %s: %s\n", failure->path.c_str(), failure->reason.c_str());
    return kExitFailed;
}

// The command as it was run, which a usage error tells the user to run again with --help. A script that runs
// the program for the user names itself in VESK_TRANSLATE_COMMAND.
std::string CommandName(std::span<char* const> arguments)
{
    if (const char* script = std::getenv("VESK_TRANSLATE_COMMAND"); script && *script)
        return script;
    return !arguments.empty() && *arguments[0] ? arguments[0] : "vesk-translate";
}

}  // namespace

int main(int argc, char** argv)
{
    const std::span<char* const> arguments(argv, size_t(argc));
    const std::variant<Options, UsageError> parsed =
        ParseOptions(arguments.subspan(std::min<size_t>(argc, 1)));
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        std::fprintf(stderr, "vesk-translate: %s\nTry '%s --help'.\n", error->text.c_str(),
                     CommandName(arguments).c_str());
        return kExitBadUsage;
    }

    const Options& options = *std::get_if<Options>(&parsed);
    switch (options.action) {
    case Options::Action::kConvert: return Convert(options);
    case Options::Action::kList: ListAddOns(); break;
    case Options::Action::kHelp: std::printf("Usage: %s%s", CommandName(arguments).c_str(), kHelpText); break;
    case Options::Action::kVersion: std::puts("vesk-translate " VESK_VERSION); break;
    }
    return EXIT_SUCCESS;
}
