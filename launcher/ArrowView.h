#pragma once

#include "platform/interface/View.h"

// One of the two arrows at the ends of a strip that is too long for its room. A click scrolls the strip.
class LBArrowView : public BView {
public:
    LBArrowView(BRect frame, bool pointsLeft, uint32 resizingMode);

    // A disabled arrow is dimmed; it takes clicks all the same.
    void SetScrollEnabled(bool enabled);

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;

private:
    bool fPointsLeft;
    bool fScrollEnabled = true;
};
