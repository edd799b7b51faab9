#pragma once

#include "platform/interface/View.h"

#include <string>

// One line of text in the high colour, at the bottom left of its frame, on its parent's colour.
class BStringView : public BView {
public:
    BStringView(BRect frame, std::string_view name, std::string_view text,
                uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);

    const std::string& Text() const { return fText; }

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;

private:
    std::string fText;
};
