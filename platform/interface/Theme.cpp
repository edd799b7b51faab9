/*
 * Looks up shared colours and derives shades by mixing each colour channel towards white or black,
 * leaving alpha alone.
 */
#include "platform/interface/Theme.h"

#include "platform/support/Rounding.h"

#include <cmath>

rgb_color ui_color(color_which which)
{
    switch (which) {
    case B_MENU_BACKGROUND_COLOR: return {228, 228, 228};
    case B_MENU_SELECTION_BACKGROUND_COLOR: return {176, 196, 226};
    case B_KEYBOARD_NAVIGATION_COLOR: return {32, 88, 200};
    case B_PANEL_BACKGROUND_COLOR: break;
    }
    return {222, 222, 222};
}

rgb_color tint_color(rgb_color color, float tint)
{
    const auto mix = [tint](uint8 value) {
        // From 200, a tint of 0.4 gives 255 - 55 * 0.4 = 233, and 1.3 gives 200 * 0.7 = 140.
        const float mixed = tint < 1 ? std::lerp(255.0f, value, tint) : std::lerp(value, 0.0f, tint - 1);
        return static_cast<uint8>(int64(RoundHalfAway(mixed)));
    };
    return {mix(color.red), mix(color.green), mix(color.blue), color.alpha};
}
