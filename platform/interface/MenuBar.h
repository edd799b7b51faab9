#pragma once

#include "platform/interface/Menu.h"

// A menu that stays in its window, with its items in a row.
class BMenuBar : public BMenu {
public:
    // The bar places its items when it is attached to a window, and with resizeToFit takes their size.
    BMenuBar(BRect frame, std::string_view name, uint32 resizingMode, menu_layout layout, bool resizeToFit);

    void AttachedToWindow() override;
    // Opens the menu under the pointer and returns. Until the menus close again they get the
    // window's mouse and key events, except that a press on the bar still comes here first.
    void MouseDown(BPoint where) override;

private:
    bool fResizeToFit;
};
