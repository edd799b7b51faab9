#pragma once

#include "platform/interface/Control.h"

// A box that each click turns on or off before the message is sent.
class BCheckBox : public BControl {
public:
    BCheckBox(BRect frame, std::string_view name, std::string_view label, BMessage message,
              uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);

    // Fits the view to the box and its label.
    void ResizeToPreferred();

    void Draw(BRect updateRect) override;

protected:
    void Click() override;
};
