/*
 * Measures and draws the parts that controls are built from, on the view it is given and without
 * state of its own. DrawLabel shortens its text with FittingLength and places it with
 * CentredBaseline, while DrawButtonFace works in layers: the fill, the bevel, then the edge over
 * both.
 */
#include "platform/interface/ControlLook.h"

#include "platform/interface/Theme.h"
#include "platform/interface/View.h"
#include "platform/support/Rounding.h"

#include <cmath>

namespace {

constexpr std::string_view kEllipsis = "…";

bool IsContinuationByte(char byte)
{
    // In UTF-8 these bytes have the form 10xxxxxx: 0xA9 is one, 0xC3 is not.
    return (static_cast<uint8>(byte) & 0xC0) == 0x80;
}

float CentredBaseline(const BFont& font, BRect rect)
{
    font_height height;
    font.GetHeight(&height);
    // The 1 is there because the bottom row belongs to the rectangle. For rows 0 to 19, an ascent
    // of 9 and a descent of 3, the baseline is (0 + 19 + 1 + 9 - 3) / 2 = 13.
    return RoundHalfAway((rect.top + rect.bottom + 1 + height.ascent - height.descent) / 2);
}

}  // namespace

float LineHeight(const BFont& font)
{
    font_height height;
    font.GetHeight(&height);
    return std::ceil(height.ascent + height.descent);
}

size_t FittingLength(const BFont& font, std::string_view text, float width)
{
    if (font.StringWidth(text) <= width)
        return text.size();
    size_t length = 0;
    // Tries each start of the text that ends before a new character; in "aé" the end at 2 is
    // skipped, as it would split the "é". The result is 0 if even the first character is too wide.
    for (size_t end = 1; end < text.size(); ++end) {
        if (IsContinuationByte(text[end]))
            continue;
        if (font.StringWidth(text.substr(0, end)) > width)
            break;
        length = end;
    }
    return length;
}

rgb_color LabelColor(const BView& view, bool enabled)
{
    return enabled ? kOpaqueBlack : tint_color(view.ViewColor(), B_DARKEN_3_TINT);
}

void DrawLabel(BView& view, std::string_view text, BRect rect, bool enabled)
{
    const BFont& font = view.Font();
    const float width = rect.Width() + 1;
    std::string shown(text);
    // The ellipsis gets its room first: of 50 pixels, one that is 8 wide leaves 42 for the text.
    // If nothing fits, the ellipsis stands alone.
    if (font.StringWidth(text) > width)
        shown.replace(FittingLength(font, text, width - font.StringWidth(kEllipsis)), shown.size(),
                      kEllipsis);
    view.SetHighColor(LabelColor(view, enabled));
    view.DrawString(shown, {rect.left, CentredBaseline(font, rect)});
}

void DrawBevel(BView& view, BRect rect, rgb_color light, rgb_color dark)
{
    view.AddLine({rect.left, rect.top}, {rect.right, rect.top}, light);
    view.AddLine({rect.left, rect.top}, {rect.left, rect.bottom}, light);
    // Added after the light lines, the dark ones take the two corners that they share with them.
    view.AddLine({rect.left, rect.bottom}, {rect.right, rect.bottom}, dark);
    view.AddLine({rect.right, rect.top}, {rect.right, rect.bottom}, dark);
}

void DrawButtonFace(BView& view, BRect rect, ButtonLook look)
{
    const rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
    const rgb_color shade = tint_color(panel, B_DARKEN_1_TINT);
    const rgb_color face = look.pressed ? shade : look.enabled ? tint_color(panel, B_LIGHTEN_2_TINT) : panel;
    view.SetHighColor(face);
    view.FillRect(rect);

    const BRect inner = rect.InsetByCopy(1, 1);
    if (look.pressed)
        DrawBevel(view, inner, tint_color(panel, B_DARKEN_2_TINT), shade);
    else if (look.enabled)
        DrawBevel(view, inner, kOpaqueWhite, shade);

    const rgb_color edge = tint_color(panel, look.enabled ? B_DARKEN_3_TINT : B_DARKEN_1_TINT);
    view.SetHighColor(look.focused ? ui_color(B_KEYBOARD_NAVIGATION_COLOR) : edge);
    view.StrokeRect(rect);
}

void DrawCheckMark(BView& view, BPoint centre, rgb_color color)
{
    const BPoint top(std::floor(centre.x), std::floor(centre.y) - 1);
    // Three copies, each a row lower, make the stroke thick. With the centre at (6, 9) the first
    // goes from (3, 8) down to (5, 10) and up to (9, 6).
    for (const BPoint row : {top, top + BPoint(0, 1), top + BPoint(0, 2)}) {
        view.AddLine(row + BPoint(-3, 0), row + BPoint(-1, 2), color);
        view.AddLine(row + BPoint(-1, 2), row + BPoint(3, -2), color);
    }
}

void DrawArrow(BView& view, BPoint centre, BPoint direction, rgb_color color)
{
    constexpr float kSize = 3;
    const BPoint base(std::floor(centre.x) - direction.x, std::floor(centre.y) - direction.y);
    const BPoint along(direction.x * kSize, direction.y * kSize);
    // Swapping the coordinates gives the other axis. For direction (0, 1) and centre (10, 10) the
    // corners are (7, 9), (13, 9) and (10, 12).
    const BPoint across(along.y, along.x);
    view.SetHighColor(color);
    view.FillTriangle(base - across, base + across, base + along);
}
