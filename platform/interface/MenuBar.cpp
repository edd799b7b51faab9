/*
 * Lays out the items once the bar joins a window and passes presses on an enabled bar, in screen
 * coordinates, to MenuTracker, which opens and closes the menus.
 */
#include "platform/interface/MenuBar.h"

#include "platform/interface/MenuTracker.h"

BMenuBar::BMenuBar(BRect frame, std::string_view name, uint32 resizingMode, menu_layout layout,
                   bool resizeToFit)
    : BMenu(frame, name, resizingMode, layout), fResizeToFit(resizeToFit)
{
}

void BMenuBar::AttachedToWindow()
{
    const BRect content = LayOutItems();
    if (fResizeToFit)
        ResizeTo(content.Width(), content.Height());
}

void BMenuBar::MouseDown(BPoint where)
{
    if (IsEnabled())
        MenuTracker::PressBar(*this, ConvertToScreen(where));
}
