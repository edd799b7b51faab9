#include "launcher/ArrowView.h"

#include "launcher/Arrowhead.h"
#include "launcher/MenuWindow.h"
#include "platform/interface/Theme.h"

LBArrowView::LBArrowView(BRect frame, bool pointsLeft, uint32 resizingMode)
    : BView(frame, "Arrow View", resizingMode, B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE), fPointsLeft(pointsLeft)
{
}

void LBArrowView::SetScrollEnabled(bool enabled)
{
    if (enabled != fScrollEnabled) {
        fScrollEnabled = enabled;
        Invalidate();
    }
}

void LBArrowView::AttachedToWindow()
{
    BView::AttachedToWindow();
    SetViewColor(tint_color(ui_color(B_MENU_BACKGROUND_COLOR), B_DARKEN_1_TINT));
}

void LBArrowView::Draw(BRect)
{
    SetHighColor(tint_color(ui_color(B_MENU_BACKGROUND_COLOR), B_DARKEN_2_TINT));
    StrokeRect(Bounds());

    const LBArrowhead arrow(Bounds(), fPointsLeft);
    SetHighColor(tint_color(ViewColor(), fScrollEnabled ? B_DARKEN_MAX_TINT : B_DARKEN_1_TINT));
    FillTriangle(arrow.top, arrow.bottom, arrow.tip);
}

void LBArrowView::MouseDown(BPoint)
{
    SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
    auto* strip = static_cast<LBMenuWindow*>(Window());
    if (fPointsLeft)
        strip->ScrollLeft();
    else
        strip->ScrollRight();
}
