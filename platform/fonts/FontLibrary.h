#pragma once

#include "platform/interface/FontCatalog.h"
#include "platform/interface/FontMetrics.h"

#include <ctime>
#include <set>

// The exports of the fonts module, which holds what needs fontconfig and FreeType. It is loaded when the
// configuration is first asked or a font's file first read, so a conversion whose font answers are kept
// loads neither library.

// The configuration is loaded at the first call of any of these. Each throws std::bad_alloc if it cannot be.

// The fonts that the configuration lists, in the catalog's order.
extern "C" void ListConfiguredFonts(std::vector<InstalledFont>& fonts);
// The family and style that the configuration gives for a pattern such as "monospace".
extern "C" void MatchConfiguredFont(const char* pattern, std::string& family, std::string& style);
// As FontCatalog::ForEachSubstitute.
extern "C" void VisitConfiguredSubstitutes(std::string_view family,
                                           const std::function<bool(const std::string&, bool)>& visit);
// What the configuration was made from, and how it was loaded.
struct ConfigurationSources {
    std::set<std::string> files;          // that it read, or tried to
    std::set<std::string> configFolders;  // whose files it read
    std::set<std::string> folders;        // of fonts and of caches
    std::set<std::string> libraries;      // the files of the library and of this module
    timespec loaded = {};                 // when it began to load
    // How many more files the process could have opened when it began to load.
    int64 freeDescriptors = 0;
};
extern "C" void ListConfigurationSources(ConfigurationSources& sources);

// As the functions of FontMetrics.h.
extern "C" float MeasureFontText(const InstalledFont& font, float size, std::string_view text);
extern "C" void MeasureFontHeight(const InstalledFont& font, float size, font_height& height);
extern "C" void RenderFontText(const InstalledFont& font, float size, std::string_view text,
                               TextImage& image);
