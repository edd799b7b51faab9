#include "launcher/MenuBar.h"

#include "launcher/Alerts.h"
#include "launcher/Lanternbar.h"
#include "launcher/MenuWindow.h"
#include "launcher/PrefsVoodoo.h"
#include "platform/app/Roster.h"
#include "platform/storage/Directory.h"
#include "platform/storage/Node.h"

#include <algorithm>

namespace {

constexpr std::string_view kBookmarkError = "Bookmark Error";
constexpr size_t kMaxDescriptionLength = 255;

// None when the attribute is missing or has no bytes.
std::optional<std::string> ReadText(const BNode& node, const std::string& attribute)
{
    std::string bytes;
    if (node.ReadAttr(attribute, &bytes) != B_OK || bytes.empty())
        return std::nullopt;
    return std::string(UpToNul(bytes));
}

void ReportNoBookmarks(const std::string& directory)
{
    ShowAlert(
        kBookmarkError,
        "You have no bookmarks in the directory:\n\n" + directory
            + "/\n\nPlease install some bookmarks in that location and restart Lanternbar.\n\n"
              "In addition to using your own bookmarks, you may download pre-packaged development bookmark "
              "sets from the Lanternbar homepage:\n\n" LANTERNBAR_HOME_PAGE "\n");
}

}  // namespace

LBMenuBar::LBMenuBar(BRect frame, std::string_view name, uint32 resizingMode, menu_layout layout,
                     bool resizeToFit)
    : BMenuBar(frame, name, resizingMode, layout, resizeToFit)
{
    PopulateBookmarks();
    prefs->MurderSplash();
}

void LBMenuBar::PopulateBookmarks()
{
    const std::string path = prefs->GetBookmarkDirectory();
    BDirectory directory(path);
    if (directory.InitCheck() != B_OK)
        ShowAlert(kBookmarkError, "Could not open Bookmarks directory.");
    if (directory.CountEntries() < 1) {
        ReportNoBookmarks(path);
        prefs->DiscardChanges();
        be_app->PostMessage(B_QUIT_REQUESTED);
    }

    fOpenFolders = {BEntry(path, true).NodeRef()};
    // Here a link goes by its own name; further down, by its target's.
    while (const std::optional<BEntry> entry = directory.GetNextEntry()) {
        const BEntry target(entry->Path(), true);
        if (target.IsDirectory()) {
            prefs->UpdateSplashText("Loading bookmarks for " + target.Name() + "...");
            AddItem(GetMenuForEntry(target, entry->Name()));
        } else {
            prefs->UpdateSplashText("Loading bookmarks for Lanternbar...");
            AddItem(GetItemForEntry(target, entry->Name()));
        }
    }
}

std::unique_ptr<BMenu> LBMenuBar::GetMenuForEntry(const BEntry& folder, std::string_view name)
{
    auto menu = std::make_unique<BMenu>(name, B_ITEMS_IN_COLUMN);
    if (prefs->GetUsingPlainFont())
        menu->SetFont(*be_plain_font);
    if (std::ranges::find(fOpenFolders, folder.NodeRef()) != fOpenFolders.end())
        return menu;

    fOpenFolders.push_back(folder.NodeRef());
    BDirectory directory(folder.Path());
    while (const std::optional<BEntry> entry = directory.GetNextEntry(true)) {
        if (entry->IsDirectory())
            menu->AddItem(GetMenuForEntry(*entry, entry->Name()));
        else
            menu->AddItem(GetItemForEntry(*entry, entry->Name()));
    }
    fOpenFolders.pop_back();
    return menu;
}

std::unique_ptr<BMenuItem> LBMenuBar::GetItemForEntry(const BEntry& file, std::string name)
{
    BMessage message(kOpenAddress);
    const BNode node(file.Path());
    if (const std::optional<std::string> address = ReadText(node, "META:url")) {
        message.AddString(kUrlField, *address);
        const std::string description = ReadText(node, "be:short_description").value_or("");
        if (!description.empty())
            name += " - " + description.substr(0, kMaxDescriptionLength);
    }
    return std::make_unique<BMenuItem>(name, std::move(message));
}

bool LBMenuBar::WeAreTracking() const
{
    for (int32 index = 0; index < CountItems(); index++) {
        if (const BMenu* menu = SubmenuAt(index); menu && menu->Window())
            return true;
    }
    return false;
}

void LBMenuBar::MouseDown(BPoint where)
{
    static_cast<LBMenuWindow*>(Window())->ActivateBoth();
    if (!IsSecondaryClick(*Window())) {
        BMenuBar::MouseDown(where);
    } else if (!WeAreTracking()) {
        fDragging = true;
        SetEnabled(false);
        fAnchor = where;
        fClipperLeft = Parent()->ConvertToScreen(Parent()->Bounds()).left;
        SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
    }
}

void LBMenuBar::MouseMoved(BPoint where)
{
    if (!fDragging)
        BMenuBar::MouseMoved(where);
    else if (!HasLaterMouseMoves(*Window()))
        FollowPointer();
}

void LBMenuBar::FollowPointer()
{
    const BPoint pointer = ConvertToScreen(GetMouse());
    const float wanted = pointer.x - fAnchor.x - fClipperLeft;
    const float leftmost = Parent()->Bounds().Width() - Bounds().Width();
    MoveTo(wanted > 0 ? 0 : std::max(wanted, leftmost), 0);
    // At a stop the anchor slips along with the pointer, so that turning back moves the bar at once.
    fAnchor = ConvertFromScreen(pointer);
    static_cast<LBMenuWindow*>(Window())->SyncScrollArrows();
}

void LBMenuBar::MouseUp(BPoint where)
{
    if (!fDragging) {
        BMenuBar::MouseUp(where);
        return;
    }
    FollowPointer();
    fDragging = false;
    SetEnabled(true);
}
