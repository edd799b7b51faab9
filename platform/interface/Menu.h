#pragma once

#include "platform/interface/MenuItem.h"
#include "platform/interface/View.h"

#include <memory>
#include <string>
#include <vector>

enum menu_layout {
    B_ITEMS_IN_ROW,
    B_ITEMS_IN_COLUMN,
};

// A list of items, which it owns. A submenu has a window only while it is open. The items must
// not be added or removed while the menu is open.
class BMenu : public BView {
public:
    explicit BMenu(std::string_view name, menu_layout layout = B_ITEMS_IN_COLUMN);

    // Each returns the new last item for further use.
    BMenuItem* AddItem(std::unique_ptr<BMenuItem> item);
    BMenuItem* AddItem(std::unique_ptr<BMenu> submenu);
    BMenuItem* AddSeparatorItem();
    // Deletes the items from this position on.
    void RemoveItemsFrom(int32 index);

    int32 CountItems() const { return static_cast<int32>(fItems.size()); }
    // These give null when there is no such thing.
    BMenuItem* ItemAt(int32 index) const;
    BMenu* SubmenuAt(int32 index) const;
    BMenuItem* FindMarked() const;
    // Sets the target of this menu's own items, not of those in its submenus.
    void SetTargetForItems(const BHandler* target);

    // In radio mode the item that the user chooses becomes the only marked one.
    void SetRadioMode(bool radioMode) { fRadioMode = radioMode; }
    // Makes a menu field show the marked item in place of the menu's name.
    void SetLabelFromMarked(bool labelFromMarked) { fLabelFromMarked = labelFromMarked; }
    std::string_view Label() const;
    // A disabled menu is dimmed and lets no item be chosen.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return fEnabled; }

    void Draw(BRect updateRect) override;

protected:
    BMenu(BRect frame, std::string_view name, uint32 resizingMode, menu_layout layout);

    // Places the items and returns the bounds they need.
    BRect LayOutItems();

private:
    friend class BMenuItem;
    friend class MenuTracker;

    static constexpr int32 kNoItem = -1;

    int32 MarkedIndex() const;
    void Select(int32 index);
    // Does what choosing the item does: marks it in radio mode and sends its message.
    void Choose(int32 index, const BWindow* defaultTarget);

    // A column that is taller than its frame shows a part of its items between two arrows.
    bool Scrolls() const;
    BRect ItemArea() const;
    float ScrollLimit() const;
    void ScrollBy(float distance);
    void ScrollToShow(int32 index);
    // Where an item shows, which item shows at a point, and which arrow: -1 up, 1 down, 0 none.
    BRect ItemFrame(int32 index) const;
    int32 IndexAt(BPoint where) const;
    int32 ArrowAt(BPoint where) const;

    void DrawItem(int32 index);
    void DrawScrollArrows();

    std::vector<std::unique_ptr<BMenuItem>> fItems;
    menu_layout fLayout;
    BRect fContent;
    float fScroll = 0;
    int32 fSelected = kNoItem;
    bool fRadioMode = false;
    bool fLabelFromMarked = false;
    bool fEnabled = true;
};
