#include "host/Converter.h"

#include "platform/storage/NodeInfo.h"
#include "platform/storage/ReplacementFile.h"
#include "platform/support/Diagnostics.h"
#include "platform/support/Module.h"
#include "platform/translation/TranslatorRoster.h"

#include <span>

namespace {

// The statuses that importers have beside the platform's.
constexpr status_t kOutOfMemory = 1;
constexpr status_t kUnusableInput = 2;
constexpr status_t kEndsInControlWord = 3;
constexpr status_t kRefusedAfterAlert = '_CNC';

// An add-on that takes the input, and what it takes it for.
struct Claim {
    const BTranslator* translator = nullptr;
    translator_info info;
    bool matchesFileType = false;

    bool IsNative() const { return info.type == info.group; }

    bool IsText() const
    {
        const FileFormat* format = FormatOfType(info.type);
        return format && format->isText;
    }
};

const translation_format* FindRow(std::span<const translation_format> rows, uint32 type)
{
    const auto row = std::ranges::find(rows, type, &translation_format::type);
    return row == rows.end() ? nullptr : &*row;
}

// The native form of a document is seldom smaller than the file, and that of a small one often several times
// it. Room in the heap costs nothing until it is written, so a small file's stream gets room for that at once
// rather than be copied each time that it outgrows its room.
size_t ExpectedStreamSize(int64 inputSize)
{
    constexpr int64 kSmallInput = 256 << 10;
    constexpr int64 kSmallGrowth = 4;
    const int64 size = std::max<int64>(inputSize, 0);
    return size_t(size < kSmallInput ? kSmallGrowth * size : size);
}

std::string Reason(status_t status, const std::string& formatName)
{
    switch (status) {
    case B_ERROR:
    case B_ILLEGAL_DATA:
    case kEndsInControlWord: return "damaged or incomplete " + formatName + " file";
    case kOutOfMemory: return StatusText(B_NO_MEMORY);
    case kUnusableInput:
        return "not a usable " + formatName + " file: it is encrypted, damaged or something else";
    case B_CANCELED:
    case kRefusedAfterAlert: return "this " + formatName + " file cannot be converted";
    case B_BAD_VALUE: return "a setting or a value in the document is out of range";
    default: return StatusText(status);
    }
}

// The traces of one reader, held while it is not known whether its format is the one that the input turns
// out to be: an add-on that claims every compound file also tries a damaged letter, and its account of a
// workbook that is not there would only mislead. They are held in a file, as a large input has many; without
// one, or where the reader is known to be the one, they go out at once.
class HeldTraces {
public:
    explicit HeldTraces(bool inDoubt = true)
        : fFile(inDoubt && DiagnosticsEnabled() ? std::tmpfile() : nullptr, &std::fclose)
    {
    }

    // Runs `read` with its traces held here.
    template <typename Read>
    status_t Hold(Read read)
    {
        SetTraceFile(fFile.get());
        const Unset unset;
        return read();
    }

    void Show() const
    {
        if (!fFile)
            return;
        std::rewind(fFile.get());
        char buffer[4096];
        for (size_t read = 0; (read = std::fread(buffer, 1, sizeof(buffer), fFile.get())) != 0;)
            std::fwrite(buffer, 1, read, stderr);
    }

private:
    struct Unset {
        Unset() = default;
        Unset(const Unset&) = delete;
        Unset& operator=(const Unset&) = delete;
        ~Unset() { SetTraceFile(nullptr); }
    };

    std::unique_ptr<std::FILE, decltype(&std::fclose)> fFile;
};

class Conversion {
public:
    Conversion(const Options& options, BMessage& ioExtension)
        : fOptions(options),
          fExtension(ioExtension),
          fInput(options.input, B_READ_ONLY),
          fOutput(options.output)
    {
    }

    std::optional<Failure> Run();

private:
    std::optional<Failure> Translate();
    void FindExporter();
    std::vector<Claim> GatherClaims();
    std::optional<Claim> Ask(const BTranslator& translator, const translation_format* hint, uint32 outType);
    std::optional<Failure> Import(const std::vector<Claim>& claims);
    std::optional<Failure> Describe(const std::vector<Claim>& claims);
    bool ClaimsByFirstBytes(const Claim& claim);
    std::optional<Failure> Export(BPositionIO& stream, const Claim& claim);
    std::optional<Failure> Finish(status_t writeStatus);
    bool CanBecomeTarget(const Claim& claim) const;
    Failure Mismatch(const Claim& claim) const;
    bool TargetIsNative() const { return fTarget->type == fTarget->group; }
    const std::optional<std::string>& InputType();

    const Options& fOptions;
    BMessage& fExtension;
    BFile fInput;
    BReplacementFile fOutput;
    const BTranslator* fExporter = nullptr;
    const translation_format* fTarget = nullptr;
    // The input's type, asked of the file once rather than once for every add-on that claims it.
    std::optional<std::optional<std::string>> fInputType;
};

std::optional<Failure> Conversion::Run()
{
    if (fInput.InitCheck() != B_OK)
        return Failure{fOptions.input, StatusText(fInput.InitCheck())};
    if (fOutput.InitCheck() != B_OK)
        return Failure{fOptions.output, StatusText(fOutput.InitCheck())};
    std::optional<Failure> failure = Translate();
    // The add-on that could not be loaded may be the one that would have read or written the file.
    if (const std::string& unloaded = BTranslatorRoster::Default().LoadFailure();
        failure && !unloaded.empty())
        failure->reason = unloaded;
    return failure;
}

std::optional<Failure> Conversion::Translate()
{
    FindExporter();
    if (!fTarget)
        return Failure{fOptions.output, "no installed add-on writes this format"};

    const std::vector<Claim> claims = GatherClaims();
    if (claims.empty())
        return Failure{fOptions.input, "not in a format that any add-on reads"};
    const Claim& best = claims.front();
    if (!best.IsNative())
        return Import(claims);
    if (!CanBecomeTarget(best))
        return Mismatch(best);
    if (TargetIsNative())
        return Failure{fOptions.input, "is a " + best.info.name + " already"};
    return Export(fInput, best);
}

void Conversion::FindExporter()
{
    for (const BTranslator& translator : BTranslatorRoster::Default().Translators()) {
        if (const translation_format* row = FindRow(translator.OutputFormats(), fOptions.to->type)) {
            fExporter = &translator;
            fTarget = row;
            return;
        }
    }
}

// The likeliest first: the one that the file's type speaks for, then the one that gives what was asked for.
std::vector<Claim> Conversion::GatherClaims()
{
    std::vector<Claim> claims;
    const BTranslator* readsText = nullptr;
    for (const BTranslator& translator : BTranslatorRoster::Default().Translators()) {
        const std::optional<Claim> claim = Ask(translator, nullptr, 0);
        if (claim && claim->IsText())
            readsText = &translator;
        else if (claim)
            claims.push_back(*claim);
    }
    // RTF is text too, and under some settings everything is: a claim to read text counts only if there is no
    // other, so only then is it asked what it reads the text as.
    if (claims.empty() && readsText) {
        const translation_format* hint =
            fOptions.from ? FindRow(readsText->InputFormats(), fOptions.from->type) : nullptr;
        if (std::optional<Claim> asText = Ask(*readsText, hint, hint ? hint->group : fTarget->group))
            return {*asText};
    }

    std::ranges::stable_sort(claims, std::greater(), [&](const Claim& claim) {
        return std::tuple(claim.matchesFileType, claim.info.group == fTarget->group,
                          claim.info.quality * claim.info.capability);
    });
    return claims;
}

std::optional<Claim> Conversion::Ask(const BTranslator& translator, const translation_format* hint,
                                     uint32 outType)
{
    Claim claim = {&translator};
    if (translator.Identify(fInput, hint, &fExtension, claim.info, outType) != B_OK)
        return std::nullopt;
    if (const std::optional<std::string>& type = InputType())
        claim.matchesFileType =
            std::ranges::count(translator.InputFormats(), *type, &translation_format::MIME) > 0;
    return claim;
}

const std::optional<std::string>& Conversion::InputType()
{
    if (!fInputType) {
        std::string type;
        fInputType =
            BNodeInfo(&fInput).GetType(&type) == B_OK ? std::optional(std::move(type)) : std::nullopt;
    }
    return *fInputType;
}

std::optional<Failure> Conversion::Import(const std::vector<Claim>& claims)
{
    // A failure names the likeliest claim's format if it is likely at all, and a claim made on the first
    // bytes alone may yet give way to another below.
    const Claim& best = claims.front();
    const bool isLikely = best.matchesFileType || best.info.group == fTarget->group;
    HeldTraces likeliest(!isLikely || (DiagnosticsEnabled() && ClaimsByFirstBytes(best)));
    for (const Claim& claim : claims) {
        // A later claim may be to an object embedded in the file, so it counts only if it is just what was
        // asked for.
        if (&claim != &claims.front() && claim.info.group != fTarget->group)
            continue;

        BMallocIO stream;
        stream.ExpectSize(ExpectedStreamSize(fInput.Size()));
        HeldTraces later;
        HeldTraces& traces = &claim == &claims.front() ? likeliest : later;
        const status_t status = traces.Hold([&] {
            return claim.translator->Translate(fInput, claim.info, &fExtension, claim.info.group, stream);
        });
        if (status == kUnusableInput)
            continue;
        // This reader's format is the input's, whether or not it read the input whole.
        traces.Show();
        if (status != B_OK)
            return Failure{fOptions.input, Reason(status, claim.info.name)};
        if (!CanBecomeTarget(claim))
            return Mismatch(claim);
        return TargetIsNative() ? Finish(fOutput.WriteExactly(stream.Buffer())) : Export(stream, claim);
    }
    if (std::optional<Failure> mismatch = Describe(claims))
        return mismatch;
    // A damaged letter is claimed only by the add-on that claims every compound file, whose name would
    // mislead.
    if (isLikely)
        likeliest.Show();
    return Failure{fOptions.input, Reason(kUnusableInput, isLikely ? best.info.name : "office")};
}

// Nothing read the input as what was asked for. A claim passed over above may still be to the input itself
// rather than to an object embedded in it: when the likeliest claim was made on the input's first bytes alone
// (as one add-on claims every compound file), it says nothing of what the input holds, so a claim of another
// kind that reads tells the user what the input is, whatever its name.
std::optional<Failure> Conversion::Describe(const std::vector<Claim>& claims)
{
    if (!ClaimsByFirstBytes(claims.front()))
        return std::nullopt;
    for (const Claim& claim : std::span(claims).subspan(1)) {
        if (CanBecomeTarget(claim))
            continue;
        BMallocIO stream;
        HeldTraces traces;
        if (traces.Hold([&] {
                return claim.translator->Translate(fInput, claim.info, &fExtension, claim.info.group, stream);
            })
            == B_OK) {
            traces.Show();
            return Mismatch(claim);
        }
    }
    return std::nullopt;
}

bool Conversion::ClaimsByFirstBytes(const Claim& claim)
{
    constexpr size_t kFirstBytes = 16;
    uint8 first[kFirstBytes];
    const int64 read = fInput.ReadAt(0, first, sizeof(first));
    if (read <= 0)
        return false;
    BMemoryIO start(ByteSpan(first, size_t(read)));
    translator_info info;
    return claim.translator->Identify(start, nullptr, &fExtension, info, 0) == B_OK;
}

// Turns `stream`, the native form of the input, into the output.
std::optional<Failure> Conversion::Export(BPositionIO& stream, const Claim& claim)
{
    const translator_info info = {claim.info.group, claim.info.group};
    const status_t status = fExporter->Translate(stream, info, &fExtension, fTarget->type, fOutput);
    // An output that has failed keeps failing, which tells its faults from the input's.
    if (status != B_OK && fOutput.Flush() == B_OK)
        return Failure{fOptions.input, Reason(status, claim.info.name)};
    return Finish(status);
}

std::optional<Failure> Conversion::Finish(status_t writeStatus)
{
    const status_t status = writeStatus == B_OK ? fOutput.Commit() : writeStatus;
    if (status != B_OK)
        return Failure{fOptions.output, StatusText(status)};
    return std::nullopt;
}

// Delimited cells are plain text too.
bool Conversion::CanBecomeTarget(const Claim& claim) const
{
    return claim.info.group == fTarget->group || fTarget->type == kPlainTextType;
}

Failure Conversion::Mismatch(const Claim& claim) const
{
    const char* kind =
        claim.info.group == kSpreadsheetStreamType ? "a spreadsheet" : "a word-processing document";
    return {fOptions.input, std::string(kind) + " (" + claim.info.name + ") cannot be converted to ."
                                + std::string(fOptions.to->name)};
}

}  // namespace

std::optional<Failure> ConvertFile(const Options& options, BMessage& ioExtension)
{
    TakeLoadFailure();
    std::optional<Failure> failure;
    try {
        failure = Conversion(options, ioExtension).Run();
    } catch (const std::bad_alloc&) {
        failure = Failure{options.input, StatusText(B_NO_MEMORY)};
    } catch (const ModuleUnavailable&) {
        failure = Failure{options.input, ""};
    }
    // An add-on may report a part of the platform that could not be loaded as a fault of its input.
    if (std::string reason = TakeLoadFailure(); failure && !reason.empty())
        failure->reason = std::move(reason);
    return failure;
}
