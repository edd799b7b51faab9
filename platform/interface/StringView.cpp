/*
 * Takes the parent's colour on attachment and draws the text up from the bottom edge.
 */
#include "platform/interface/StringView.h"

#include <cmath>

BStringView::BStringView(BRect frame, std::string_view name, std::string_view text, uint32 resizingMode,
                         uint32 flags)
    : BView(frame, name, resizingMode, flags), fText(text)
{
}

void BStringView::AttachedToWindow()
{
    AdoptParentColor();
}

void BStringView::Draw(BRect /*updateRect*/)
{
    font_height height;
    Font().GetHeight(&height);
    // A bottom of 19 and a descent of 3.2 give 19 + 1 - 4 = 16.
    DrawString(fText, {0, Bounds().bottom + 1 - std::ceil(height.descent)});
}
