/*
 * Passes each request to the fonts module, which Fonts() loads on first use and which fills in the
 * height or image, so any call can throw if loading fails.
 */
#include "platform/interface/FontMetrics.h"

#include "platform/interface/FontModule.h"

float MeasureText(const InstalledFont& font, float size, std::string_view text)
{
    return Fonts().measureText(font, size, text);
}

font_height MeasureHeight(const InstalledFont& font, float size)
{
    font_height height;
    Fonts().measureHeight(font, size, height);
    return height;
}

TextImage RenderText(const InstalledFont& font, float size, std::string_view text)
{
    TextImage image;
    Fonts().renderText(font, size, text, image);
    return image;
}
