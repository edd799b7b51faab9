#include "platform/interface/FontModule.h"

#include "platform/support/Module.h"

#include <new>

namespace {

FontModule Load()
{
    const Module module(PlatformDirectory() + "/fonts.so");
    const FontModule fonts = {
        module.Find<decltype(ListConfiguredFonts)>("ListConfiguredFonts"),
        module.Find<decltype(MatchConfiguredFont)>("MatchConfiguredFont"),
        module.Find<decltype(VisitConfiguredSubstitutes)>("VisitConfiguredSubstitutes"),
        module.Find<decltype(ListConfigurationSources)>("ListConfigurationSources"),
        module.Find<decltype(MeasureFontText)>("MeasureFontText"),
        module.Find<decltype(MeasureFontHeight)>("MeasureFontHeight"),
        module.Find<decltype(RenderFontText)>("RenderFontText"),
    };
    if (!fonts.listFonts || !fonts.match || !fonts.visitSubstitutes || !fonts.listSources
        || !fonts.measureText || !fonts.measureHeight || !fonts.renderText)
        throw std::bad_alloc();
    return fonts;
}

}  // namespace

const FontModule& Fonts()
{
    static const FontModule fonts = Load();
    return fonts;
}
