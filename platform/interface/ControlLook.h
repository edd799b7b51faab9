#pragma once

#include "platform/interface/Color.h"
#include "platform/interface/Geometry.h"

#include <string>
#include <string_view>

class BFont;
class BView;

// The drawing that controls and menus have in common. Each function changes the view's high colour.

// The height of a line of text, and the baseline that centres one in the rectangle.
float LineHeight(const BFont& font);
float CentredBaseline(const BFont& font, BRect rect);

// The text, or as much of it as fits in the width with an ellipsis after it.
std::string FitText(const BFont& font, std::string_view text, float width);

// Black, or grey for something disabled.
rgb_color LabelColor(const BView& view, bool enabled);

// Draws the text at the left of the rectangle, centred between its top and bottom.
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
