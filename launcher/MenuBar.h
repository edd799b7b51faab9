#pragma once

#include "platform/interface/MenuBar.h"
#include "platform/storage/Entry.h"

#include <memory>
#include <vector>

// The strip's menu bar: a menu for each folder of the bookmarks folder and an item for each bookmark. A
// bookmark is a file with its address in the attribute "META:url". A drag with the right button slides the
// bar inside its parent.
class LBMenuBar : public BMenuBar {
public:
    // Reads the bookmarks, and then closes the splash window.
    LBMenuBar(BRect frame, std::string_view name, uint32 resizingMode, menu_layout layout, bool resizeToFit);

    // Whether one of the bar's menus is open.
    bool WeAreTracking() const;

    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where) override;
    void MouseUp(BPoint where) override;

private:
    // Without bookmarks it tells the user so, and asks the application to quit.
    void PopulateBookmarks();

    std::unique_ptr<BMenu> GetMenuForEntry(const BEntry& folder, std::string_view name);
    static std::unique_ptr<BMenuItem> GetItemForEntry(const BEntry& file, std::string name);
    void FollowPointer();

    // The folders being read, from the bookmarks folder down. A link back to one of them gives an empty menu.
    std::vector<node_ref> fOpenFolders;

    bool fDragging = false;
    BPoint fAnchor;          // the point of the bar that stays under the pointer
    float fClipperLeft = 0;  // on the screen
};
