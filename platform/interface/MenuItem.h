#pragma once

#include "platform/app/Invoker.h"
#include "platform/interface/Geometry.h"

#include <memory>
#include <string>

class BMenu;

// One entry of a menu. Choosing it sends a copy of its message, with its position in the menu
// added as "index" (int32), to its target or else to the window of its menu bar or menu field.
class BMenuItem : public BInvoker {
public:
    BMenuItem(std::string_view label, BMessage message);
    // An item that opens the submenu and carries its name.
    explicit BMenuItem(std::unique_ptr<BMenu> submenu);
    ~BMenuItem() override;

    const std::string& Label() const { return fLabel; }
    BMenu* Submenu() const { return fSubmenu.get(); }
    bool IsSeparator() const { return fSeparator; }
    bool IsMarked() const { return fMarked; }
    // In a menu in radio mode, marking an item takes the mark off the others.
    void SetMarked(bool marked);

protected:
    BMenuItem();

private:
    friend class BMenu;

    std::string fLabel;
    std::unique_ptr<BMenu> fSubmenu;
    BMenu* fMenu = nullptr;
    BRect fFrame;
    bool fSeparator = false;
    bool fMarked = false;
};

// A line between groups of items, which cannot be chosen.
class BSeparatorItem : public BMenuItem {};
