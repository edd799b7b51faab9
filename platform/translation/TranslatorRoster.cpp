/*
 * Finds translator add-ons in a directory and wraps the symbols they export. The roster sorts the
 * paths, loads each module and keeps those from which BTranslator::Load can make a translator. A
 * translator then forwards calls through the stored function pointers, rewinding the source before
 * it identifies or translates.
 */
#include "platform/translation/TranslatorRoster.h"

#include "platform/support/Diagnostics.h"
#include "platform/support/Module.h"

#include <filesystem>

namespace {

// Counts up to the closing row of type 0, which is left out: types 5, 7, 0 give two rows. A
// missing table gives an empty span.
std::span<const translation_format> RowsOf(const translation_format* table)
{
    size_t count = 0;
    while (table && table[count].type != 0)
        count++;
    return {table, count};
}

}  // namespace

std::optional<BTranslator> BTranslator::Load(const std::string& path)
{
    const Module module(path);
    return Load(module, path);
}

// The translator keeps bare pointers into the add-on, so they are valid only while the library
// stays loaded, even after `module` is destroyed.
std::optional<BTranslator> BTranslator::Load(const Module& module, const std::string& path)
{
    BTranslator translator;
    translator.fName = module.Find<const char>("translatorName");
    translator.fInfo = module.Find<const char>("translatorInfo");
    translator.fVersion = module.Find<const int32>("translatorVersion");
    translator.fInputFormats = RowsOf(module.Find<const translation_format>("inputFormats"));
    translator.fOutputFormats = RowsOf(module.Find<const translation_format>("outputFormats"));
    translator.fIdentify = module.Find<decltype(::Identify)>("Identify");
    translator.fTranslate = module.Find<decltype(::Translate)>("Translate");
    translator.fGetConfigMessage = module.Find<decltype(::GetConfigMessage)>("GetConfigMessage");
    translator.fMakeConfig = module.Find<decltype(::MakeConfig)>("MakeConfig");
    // Format tables and the two settings functions may be absent; the methods that use those
    // functions check for null. These five are used unchecked, so none may be missing.
    if (translator.fName && translator.fInfo && translator.fVersion && translator.fIdentify
        && translator.fTranslate)
        return translator;

    TRACE("%s is no translator add-on. %s\n", path.c_str(), module.Error().c_str());
    return std::nullopt;
}

status_t BTranslator::Identify(BPositionIO& source, const translation_format* hint, BMessage* ioExtension,
                               translator_info& info, uint32 outType) const
{
    // An earlier Identify may have left the position anywhere, so every call starts from a rewind.
    source.Seek(0, SEEK_SET);
    return fIdentify(&source, hint, ioExtension, &info, outType);
}

status_t BTranslator::Translate(BPositionIO& source, const translator_info& info, BMessage* ioExtension,
                                uint32 outType, BPositionIO& destination) const
{
    source.Seek(0, SEEK_SET);
    const status_t status = fTranslate(&source, &info, ioExtension, outType, &destination);
    // Flushed only after success, so the add-on's own error is never replaced by one from the
    // flush.
    return status == B_OK ? destination.Flush() : status;
}

status_t BTranslator::GetConfigMessage(BMessage& message) const
{
    return fGetConfigMessage ? fGetConfigMessage(&message) : B_NO_TRANSLATOR;
}

status_t BTranslator::MakeConfig(BMessage* ioExtension, BView** view, BRect* extent) const
{
    return fMakeConfig ? fMakeConfig(ioExtension, view, extent) : B_NO_TRANSLATOR;
}

BTranslatorRoster::BTranslatorRoster(const std::string& directory)
{
    std::vector<std::string> paths;
    std::error_code error;
    // The error_code forms report through `error` instead of throwing. If listing breaks off
    // midway, the paths found so far are still loaded.
    for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == ".so")
            paths.push_back(entry->path());
    }
    if (error)
        fLoadFailure = "cannot list the add-ons in " + directory + ": " + error.message();
    // Directory iteration has no defined order; sorting makes the order of the translators
    // repeatable.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        const Module module(path);
        // Only the first failure is kept, so an error from listing the directory takes precedence
        // over any module's.
        if (!module.Error().empty() && fLoadFailure.empty())
            fLoadFailure = "cannot load an add-on: " + module.Error();
        if (const std::optional<BTranslator> translator = BTranslator::Load(module, path))
            fTranslators.push_back(*translator);
    }
}

const BTranslatorRoster& BTranslatorRoster::Default()
{
    // A function-local static is built exactly once, even when several threads make the first call
    // together.
    static const BTranslatorRoster roster(PlatformDirectory() + "/translators");
    return roster;
}
