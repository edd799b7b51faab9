#pragma once

#include "platform/interface/Color.h"

enum color_which {
    B_PANEL_BACKGROUND_COLOR,
    B_MENU_BACKGROUND_COLOR,
    B_MENU_SELECTION_BACKGROUND_COLOR,
    B_KEYBOARD_NAVIGATION_COLOR,
};

// The colours that all windows share.
rgb_color ui_color(color_which which);

// A tint runs from 0, which gives white, through 1, which changes nothing, to 2, which gives black.
constexpr float B_LIGHTEN_2_TINT = 0.4f;
constexpr float B_DARKEN_1_TINT = 1.15f;
constexpr float B_DARKEN_2_TINT = 1.3f;
constexpr float B_DARKEN_3_TINT = 1.45f;
constexpr float B_DARKEN_MAX_TINT = 2.0f;

rgb_color tint_color(rgb_color color, float tint);
