#pragma once

#include "platform/fonts/FontLibrary.h"

// The exports of the fonts module.
struct FontModule {
    decltype(&ListConfiguredFonts) listFonts;
    decltype(&MatchConfiguredFont) match;
    decltype(&VisitConfiguredSubstitutes) visitSubstitutes;
    decltype(&ListConfigurationSources) listSources;
    decltype(&MeasureFontText) measureText;
    decltype(&MeasureFontHeight) measureHeight;
    decltype(&RenderFontText) renderText;
};

// Loaded at the first call. Throws std::bad_alloc if it cannot be, which, with the module installed, only a
// lack of memory prevents.
const FontModule& Fonts();
