#pragma once

#include "platform/interface/Control.h"

// A push button. Its value is B_CONTROL_ON while it is held down.
class BButton : public BControl {
public:
    BButton(BRect frame, std::string_view name, std::string_view label, BMessage message,
            uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);

    // Fits the button to its label, but makes it no narrower than the usual width.
    void ResizeToPreferred();

    void Draw(BRect updateRect) override;
    void KeyDown(key_code key) override;

protected:
    void SetPressed(bool pressed) override;
};
