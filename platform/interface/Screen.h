#pragma once

#include "platform/interface/Geometry.h"

class BWindow;

// The screen. All monitors together count as one, so every window is on the same.
class BScreen {
public:
    explicit BScreen(const BWindow* /*window*/ = nullptr) {}

    // Right and bottom edges included: (0, 0, 1023, 767). Not valid without a display.
    BRect Frame() const;
};

enum deskbar_location {
    B_DESKBAR_TOP,
    B_DESKBAR_BOTTOM,
    B_DESKBAR_LEFT_TOP,
    B_DESKBAR_RIGHT_TOP,
    B_DESKBAR_LEFT_BOTTOM,
    B_DESKBAR_RIGHT_BOTTOM,
};

// The desktop's panel, as it is at the moment of each call.
class BDeskbar {
public:
    // Without a panel the frame is not valid, and intersects nothing.
    BRect Frame() const;
    // A panel wider than half the screen is at the top or the bottom; any other is in a corner.
    deskbar_location Location() const;
};
