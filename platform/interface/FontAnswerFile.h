#pragma once

#include "platform/interface/FontCatalog.h"

#include <set>

// What the font configuration answered: the fonts it lists, and the choices that have been asked of it.
struct FontAnswers {
    std::vector<InstalledFont> fonts;  // in the catalog's order; their ids are not kept
    FontChoices choices;
};

// The answers of the font configuration, kept between processes in the user's cache directory,
// $XDG_CACHE_HOME or ~/.cache, one file for each program, with the state of everything that they were made
// from: the configuration's files and every file or folder that they name, found or not, the font folders,
// the cache folders, the variables that the configuration reads, the working directory where it takes paths
// from it, and the library's file. Reading the configuration takes milliseconds, and checking those a
// fraction of one.
//
// Answers are read only while all of that is unchanged, so they never differ from what the configuration
// would say. The file holds the compatible families only of the names that the configuration names, and one
// answer for every other name, so its size is bound by the configuration whatever documents name. It is
// written once, when the process exits. A file that is missing, damaged or cannot be written only costs the
// time of asking the configuration.
class FontAnswerFile {
public:
    // The kept answers, if what they were made from is unchanged.
    std::optional<FontAnswers> Read();

    // Takes note that the configuration, which is loaded, has given answers, the first time finding what they
    // are made from. False if they cannot be kept: if something that they were made from changed while it
    // loaded, if it is not the configuration of the answers that were read, or if a limit of the process may
    // have kept it from reading all of the configuration.
    bool Prepare(std::span<const InstalledFont> fonts);

    // Whether the configuration answers for `family` what it answers for every name that it does not name.
    // False where that is not known: before answers were read or prepared, or for a configuration with rules
    // that may tell such names apart.
    bool IsUnnamed(std::string_view family) const;

    // Keeps the fonts and choices, if they were prepared and can be kept.
    void Write(std::span<const InstalledFont> fonts, const FontChoices& choices) const;

private:
    bool fWasRead = false;
    std::string fReadSources;             // as read, to compare with those of the configuration
    std::optional<std::string> fSources;  // those of the configuration, found when first prepared
    // The keys of the family names that the configuration names, sorted; and whether all other names are
    // answered alike.
    std::vector<uint64> fNamedKeys;
    bool fNamesAllAlike = false;
    std::set<std::string, std::less<>> fNamed;  // as they are, once prepared
};
