/*
 * Draws a small button face with a label beside it, and a check mark in it while the value is on.
 * BControl does the mouse and key handling and calls Click, which flips the value first and then
 * lets the base class send the message.
 */
#include "platform/interface/CheckBox.h"

#include "platform/interface/ControlLook.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBoxSize = 12;
constexpr float kLabelLeft = kBoxSize + 7;
constexpr float kPadding = 3;

}  // namespace

BCheckBox::BCheckBox(BRect frame, std::string_view name, std::string_view label, BMessage message,
                     uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, std::move(message), resizingMode, flags)
{
}

void BCheckBox::ResizeToPreferred()
{
    ResizeTo(kLabelLeft + std::ceil(StringWidth(Label())),
             std::max(kBoxSize, LineHeight(Font())) + 2 * kPadding);
}

void BCheckBox::Draw(BRect /*updateRect*/)
{
    const BRect bounds = Bounds();
    // In a view with a Height() of 18 the box goes from 3 to 15.
    const float top = std::floor((bounds.Height() - kBoxSize) / 2);
    const BRect box(0, top, kBoxSize, top + kBoxSize);
    DrawButtonFace(*this, box, {.enabled = IsEnabled(), .pressed = IsPressed(), .focused = IsFocus()});
    if (Value() == B_CONTROL_ON)
        DrawCheckMark(*this, box.Centre(), LabelColor(*this, IsEnabled()));
    DrawLabel(*this, Label(), {kLabelLeft, 0, bounds.right, bounds.bottom}, IsEnabled());
}

void BCheckBox::Click()
{
    // A value other than B_CONTROL_ON counts as off, so the next click turns it on.
    SetValue(Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
    BControl::Click();
}
