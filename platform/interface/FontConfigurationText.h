#pragma once

#include "platform/support/Types.h"

#include <set>
#include <string>
#include <string_view>

// What the font answers depend on beyond the state of the configuration's files, found in the text of those
// files. It is read with a scan of the tags rather than a parse, and wherever it cannot tell, it takes the
// answer that keeps less: a path that may depend on the working directory does, and a rule that it does not
// understand may tell family names apart.
struct FontConfigurationText {
    // The files and folders that <include> and <dir> elements name, wherever the configuration might look
    // for them, so that one that appears later is noticed.
    std::set<std::string> paths;
    // Every text of a <string> or <family> element: all the family names that a rule can test for.
    std::set<std::string> families;
    // False where a rule may tell apart two family names that neither is among `families`: a test for a part
    // of the name, or a family made from the name.
    bool namesAllAlike = true;
    // True where a <dir>, <cachedir> or <include> is taken from the working directory.
    bool usesWorkingDirectory = false;

    // Adds what the text of one configuration file says. A relative name of a file or folder may be taken
    // from any of `folders`; `home` stands for "~", and `dataHome` and `configHome` for the prefix "xdg".
    void Add(std::string_view original, const std::set<std::string>& folders, const std::string& home,
             const std::string& dataHome, const std::string& configHome);
};

// A key that two family names share wherever the configuration may take them for one name: it ignores case,
// blanks and every letter outside ASCII of a script with cases, since the configuration compares names
// without case, and some tests without blanks. It ends where the name has a NUL, as the configuration reads
// it.
std::string FamilyKey(std::string_view family);
