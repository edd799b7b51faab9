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

// Loaded at the first call. Throws std::bad_alloc if memory runs out, and ModuleUnavailable, noted for
// TakeLoadFailure(), if the module is missing or cannot be loaded for another reason.
const FontModule& Fonts();
