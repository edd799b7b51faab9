#pragma once

#include "platform/interface/Menu.h"

// A menu that opens anywhere on the screen, or from a menu field.
class BPopUpMenu : public BMenu {
public:
    explicit BPopUpMenu(std::string_view name, bool radioMode = true, bool labelFromMarked = true,
                        menu_layout layout = B_ITEMS_IN_COLUMN);

    // Opens the menu at a point of the screen and blocks until it closes. Sends the message of
    // the chosen item to that item's target and returns the item, or null when none was chosen.
    BMenuItem* Go(BPoint where);
};
