#pragma once

#include "platform/translation/TranslatorAddOn.h"

#include <optional>
#include <span>
#include <vector>

class Module;

// A loaded add-on. It stays loaded as long as the process runs, and any number of threads may call it at
// once.
class BTranslator {
public:
    // Nothing if the file is no add-on.
    static std::optional<BTranslator> Load(const std::string& path);

    const char* Name() const { return fName; }
    const char* Info() const { return fInfo; }
    int32 Version() const { return *fVersion; }
    std::span<const translation_format> InputFormats() const { return fInputFormats; }
    std::span<const translation_format> OutputFormats() const { return fOutputFormats; }

    // The add-on's own calls, made on the rewound source. Translate also flushes the destination, so that its
    // status covers every write.
    status_t Identify(BPositionIO& source, const translation_format* hint, BMessage* ioExtension,
                      translator_info& info, uint32 outType) const;
    [[nodiscard]] status_t Translate(BPositionIO& source, const translator_info& info, BMessage* ioExtension,
                                     uint32 outType, BPositionIO& destination) const;

    // B_NO_TRANSLATOR if the add-on has no settings message.
    status_t GetConfigMessage(BMessage& message) const;
    // B_NO_TRANSLATOR if the add-on has no settings view. The caller owns the view.
    status_t MakeConfig(BMessage* ioExtension, BView** view, BRect* extent) const;

private:
    friend class BTranslatorRoster;

    BTranslator() = default;
    // Nothing if the loaded `module`, from `path`, is no add-on.
    static std::optional<BTranslator> Load(const Module& module, const std::string& path);

    const char* fName = nullptr;
    const char* fInfo = nullptr;
    const int32* fVersion = nullptr;
    std::span<const translation_format> fInputFormats;
    std::span<const translation_format> fOutputFormats;
    decltype(&::Identify) fIdentify = nullptr;
    decltype(&::Translate) fTranslate = nullptr;
    decltype(&::GetConfigMessage) fGetConfigMessage = nullptr;
    decltype(&::MakeConfig) fMakeConfig = nullptr;
};

// The add-ons of one directory, in the order of their file names.
class BTranslatorRoster {
public:
    explicit BTranslatorRoster(const std::string& directory);

    // Those in "translators" beside the platform library, loaded on first use.
    static const BTranslatorRoster& Default();

    const std::vector<BTranslator>& Translators() const { return fTranslators; }

    // Why the directory could not be listed or the first of its shared objects could not be loaded; empty if
    // nothing failed. A limit of the process can cause either, and the add-on that is missing then may be
    // the one that a conversion needs. A shared object that loads but is no add-on is not a failure.
    const std::string& LoadFailure() const { return fLoadFailure; }

private:
    std::vector<BTranslator> fTranslators;
    std::string fLoadFailure;
};
