#pragma once

#include "platform/interface/View.h"

#include <string>

enum border_style {
    B_FANCY_BORDER,
};

// An etched frame around a group of views, with an optional label in its top edge.
class BBox : public BView {
public:
    BBox(BRect frame, std::string_view name, uint32 resizingMode, uint32 flags, border_style);

    void SetLabel(std::string_view label);

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;

private:
    std::string fLabel;
};
