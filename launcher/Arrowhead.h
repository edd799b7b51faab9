#pragma once

#include "platform/interface/Geometry.h"

// The triangle that the trigger and the scroll arrows show in the middle of their bounds.
struct LBArrowhead {
    LBArrowhead(BRect bounds, bool pointsLeft)
    {
        constexpr float kHalfHeight = 4;
        constexpr float kHalfWidth = 2;
        const BPoint centre(bounds.Width() / 2, bounds.Height() / 2);
        const float toTip = pointsLeft ? -kHalfWidth : kHalfWidth;
        top = centre + BPoint(-toTip, -kHalfHeight);
        bottom = centre + BPoint(-toTip, kHalfHeight);
        tip = centre + BPoint(toTip, 0);
    }

    BPoint top;
    BPoint bottom;
    BPoint tip;
};
