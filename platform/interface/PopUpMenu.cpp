/*
 * Sets both modes at construction and leaves opening, input and choosing to MenuTracker::RunAt,
 * which blocks until the end.
 */
#include "platform/interface/PopUpMenu.h"

#include "platform/interface/MenuTracker.h"

BPopUpMenu::BPopUpMenu(std::string_view name, bool radioMode, bool labelFromMarked, menu_layout layout)
    : BMenu(name, layout)
{
    SetRadioMode(radioMode);
    SetLabelFromMarked(labelFromMarked);
}

BMenuItem* BPopUpMenu::Go(BPoint where)
{
    return MenuTracker::RunAt(*this, where);
}
