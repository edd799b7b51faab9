/*
 * Turns a mouse press into a click. MouseDown starts the tracking, MouseMoved switches the pressed
 * state as the pointer crosses the edge, and MouseUp ends both and calls Click if the pointer is
 * inside. Subclasses join in by overriding SetPressed and Click.
 */
#include "platform/interface/Control.h"

#include "platform/interface/Window.h"

#include <utility>

BControl::BControl(BRect frame, std::string_view name, std::string_view label, BMessage message,
                   uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags), BInvoker(std::move(message)), fLabel(label)
{
}

void BControl::SetValue(int32 value)
{
    fValue = value;
    Invalidate();
}

void BControl::SetEnabled(bool enabled)
{
    fEnabled = enabled;
    Invalidate();
}

bool BControl::AcceptsFocus() const
{
    return fEnabled && BView::AcceptsFocus();
}

void BControl::AttachedToWindow()
{
    AdoptParentColor();
    if (!Messenger().IsValid())
        SetTarget(Window());
}

void BControl::MouseDown(BPoint /*where*/)
{
    if (!fEnabled)
        return;
    fTracking = true;
    SetPressed(true);
    SetMouseEventMask(B_POINTER_EVENTS);
}

void BControl::MouseMoved(BPoint where)
{
    // Acts only when the state and the pointer disagree, so moves within the control cause no
    // redrawing.
    if (fTracking && fPressed != Bounds().Contains(where))
        SetPressed(!fPressed);
}

void BControl::MouseUp(BPoint where)
{
    if (!std::exchange(fTracking, false))
        return;
    SetPressed(false);
    // Checked again, since the control may have been disabled while the button was held.
    if (fEnabled && Bounds().Contains(where))
        Click();
}

void BControl::KeyDown(key_code key)
{
    if (fEnabled && key == B_SPACE)
        Click();
}

void BControl::SetPressed(bool pressed)
{
    fPressed = pressed;
    Invalidate();
}

void BControl::Click()
{
    static_cast<void>(Invoke());
}
