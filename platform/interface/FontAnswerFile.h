#pragma once

#include "platform/interface/FontCatalog.h"

// What the font configuration answered: the fonts it lists, and the choices that have been asked of it.
struct FontAnswers {
    std::vector<InstalledFont> fonts;  // in the catalog's order; their ids are not kept
    FontChoices choices;
};

// The answers of the font configuration, kept between processes in the user's cache directory,
// $XDG_CACHE_HOME or ~/.cache, one file for each program, with the state of everything that they were made
// from: the configuration's files and every file or folder that they name, found or not, the font folders,
// the cache folders, the variables that the configuration reads and the library's file. Reading the
// configuration takes milliseconds, and checking those a fraction of one.
//
// Answers are read only while all of that is unchanged, so they never differ from what the configuration
// would say. A file that is missing, damaged or cannot be written only costs the time of asking the
// configuration.
class FontAnswerFile {
public:
    // The kept answers, if what they were made from is unchanged.
    std::optional<FontAnswers> Read();

    // Keeps the fonts and choices, made from the configuration, which has been loaded. Nothing is kept if
    // something that they were made from changed while it loaded, if it is not the configuration of the
    // answers that were read, or if the process has a limit on its memory.
    void Write(std::span<const InstalledFont> fonts, const FontChoices& choices);

private:
    bool fWasRead = false;
    std::string fReadSources;             // as read, to compare with those of the configuration
    std::optional<std::string> fSources;  // those of the configuration, found at the first write
};
