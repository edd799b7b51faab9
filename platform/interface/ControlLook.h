#pragma once

#include "platform/interface/Color.h"
#include "platform/interface/Geometry.h"

#include <string_view>

class BFont;
class BView;

// The drawing that controls and menus have in common. Drawing may change the view's high colour.

float LineHeight(const BFont& font);

// The length of the longest start of the text that fits in the width and ends between characters.
size_t FittingLength(const BFont& font, std::string_view text, float width);

// Black, or grey for something disabled.
rgb_color LabelColor(const BView& view, bool enabled);

// Draws the text at the left of the rectangle, centred between its top and bottom. Text that
// is too wide ends in an ellipsis.
void DrawLabel(BView& view, std::string_view text, BRect rect, bool enabled);

// Light at the top and left, dark at the bottom and right.
void DrawBevel(BView& view, BRect rect, rgb_color light, rgb_color dark);

struct ButtonLook {
    bool enabled = true;
    bool pressed = false;
    bool focused = false;
};

void DrawButtonFace(BView& view, BRect rect, ButtonLook look);
void DrawCheckMark(BView& view, BPoint centre, rgb_color color);

// A small triangle. The direction is one step along one axis, such as (0, 1) for down.
void DrawArrow(BView& view, BPoint centre, BPoint direction, rgb_color color);
