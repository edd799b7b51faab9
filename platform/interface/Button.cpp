/*
 * Turns the general control into a push button with a centred label, on which Enter acts like
 * Space. The mouse tracking in BControl calls SetPressed, so the value goes on and off with the
 * pointer while the button is held.
 */
#include "platform/interface/Button.h"

#include "platform/interface/ControlLook.h"
#include "platform/interface/Window.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kUsualWidth = 75;
constexpr BPoint kPadding(12, 6);

}  // namespace

BButton::BButton(BRect frame, std::string_view name, std::string_view label, BMessage message,
                 uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, std::move(message), resizingMode, flags)
{
}

void BButton::ResizeToPreferred()
{
    ResizeTo(std::max(kUsualWidth, std::ceil(StringWidth(Label())) + 2 * kPadding.x),
             LineHeight(Font()) + 2 * kPadding.y);
}

void BButton::Draw(BRect /*updateRect*/)
{
    BRect face = Bounds();
    if (Window() && Window()->DefaultButton() == this) {
        SetHighColor(LabelColor(*this, IsEnabled()));
        StrokeRect(face);
        // The default button's outline takes the outermost pixels, so the face moves in by one.
        face = face.InsetByCopy(1, 1);
    }
    DrawButtonFace(*this, face, {.enabled = IsEnabled(), .pressed = IsPressed(), .focused = IsFocus()});
    // In a face 76 pixels wide, a label of 40 moves 18 to the right; one that is too wide stays at
    // the left edge.
    face.left += std::max(0.0f, std::floor((face.Width() + 1 - StringWidth(Label())) / 2));
    DrawLabel(*this, Label(), face, IsEnabled());
}

void BButton::KeyDown(key_code key)
{
    BControl::KeyDown(key == B_ENTER ? B_SPACE : key);
}

void BButton::SetPressed(bool pressed)
{
    BControl::SetPressed(pressed);
    SetValue(pressed ? B_CONTROL_ON : B_CONTROL_OFF);
}
