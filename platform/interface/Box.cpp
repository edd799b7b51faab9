/*
 * Draws an etched border as two bevels with light and dark swapped, one pixel apart, and sets the
 * label into the top edge. The order counts: the border is drawn whole, then a patch in the view
 * colour interrupts it, then the label goes on the patch.
 */
#include "platform/interface/Box.h"

#include "platform/interface/ControlLook.h"
#include "platform/interface/Theme.h"

#include <cmath>

namespace {

constexpr float kLabelIndent = 10;
constexpr float kLabelGap = 4;

}  // namespace

BBox::BBox(BRect frame, std::string_view name, uint32 resizingMode, uint32 flags, border_style /*border*/)
    : BView(frame, name, resizingMode, flags)
{
    SetFont(*be_bold_font);
}

void BBox::SetLabel(std::string_view label)
{
    fLabel = label;
    Invalidate();
}

void BBox::AttachedToWindow()
{
    AdoptParentColor();
}

void BBox::Draw(BRect /*updateRect*/)
{
    const float labelHeight = fLabel.empty() ? 0 : LineHeight(Font());
    BRect border = Bounds();
    // The edge runs through the middle of the label: a line height of 13 puts it at 6.
    border.top = std::floor(labelHeight / 2);
    const rgb_color dark = tint_color(ViewColor(), B_DARKEN_2_TINT);
    DrawBevel(*this, border, dark, kOpaqueWhite);
    DrawBevel(*this, border.InsetByCopy(1, 1), kOpaqueWhite, dark);
    if (fLabel.empty())
        return;

    const BRect label(kLabelIndent, 0, kLabelIndent + StringWidth(fLabel), labelHeight);
    SetHighColor(ViewColor());
    FillRect(label.InsetByCopy(-kLabelGap, 0));
    DrawLabel(*this, fLabel, label, true);
}
