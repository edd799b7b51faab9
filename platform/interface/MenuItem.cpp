/*
 * Builds plain, submenu and separator items, and keeps marks exclusive in radio menus.
 */
#include "platform/interface/MenuItem.h"

#include "platform/interface/Menu.h"

BMenuItem::BMenuItem() : fSeparator(true) {}

BMenuItem::BMenuItem(std::string_view label, BMessage message) : BInvoker(std::move(message)), fLabel(label)
{
}

// The label is declared before the submenu, so the name is read before the pointer is moved away.
BMenuItem::BMenuItem(std::unique_ptr<BMenu> submenu) : fLabel(submenu->Name()), fSubmenu(std::move(submenu))
{
}

BMenuItem::~BMenuItem() = default;

void BMenuItem::SetMarked(bool marked)
{
    if (marked && fMenu && fMenu->fRadioMode) {
        for (const auto& item : fMenu->fItems)
            item->fMarked = false;
    }
    fMarked = marked;
}
