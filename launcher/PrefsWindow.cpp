/*
 * Lays out the preferences panel and, when it closes, copies its controls into the settings. The
 * boxes are built in a fixed order, because the later ones are placed and sized from the frame of
 * an earlier one, and the window is fitted around the result. Until Quit the choices live in the
 * controls alone. Quit then saves them, gives the trigger the new feel and workspaces, clears the
 * registered self pointer and closes the window.
 */
#include "launcher/PrefsWindow.h"

#include "launcher/Browser.h"
#include "launcher/Lanternbar.h"
#include "launcher/PrefsVoodoo.h"
#include "launcher/TriggerWindow.h"
#include "platform/app/Roster.h"
#include "platform/interface/Box.h"
#include "platform/interface/Button.h"
#include "platform/interface/CheckBox.h"
#include "platform/interface/ControlLook.h"
#include "platform/interface/MenuField.h"
#include "platform/interface/PopUpMenu.h"
#include "platform/interface/StringView.h"
#include "platform/interface/Theme.h"
#include "platform/storage/Entry.h"

#include <cmath>

namespace {

constexpr uint32 kFloatToggled = 'Amfc';
constexpr uint32 kOmnipresentToggled = 'Amfd';
constexpr uint32 kEditBookmarks = 'Amfe';
constexpr uint32 kShowFutureVersions = 'Amff';
constexpr uint32 kNetPositiveChosen = 'Amfg';
constexpr uint32 kOperaChosen = 'Amfh';

// These are positions in the menu, so they must match the order in which AddBrowserBox adds the
// items. Quit uses kOperaItem to read the choice back.
constexpr int32 kNetPositiveItem = 0;
constexpr int32 kOperaItem = 1;

constexpr uint32 kFollowLeftTop = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr float kGap = 5;
constexpr float kCheckBoxLeft = 10;
constexpr float kFirstCheckBoxTop = 18;
constexpr float kBoxBottomMargin = 8;
constexpr float kNoteLeft = 35;
constexpr float kLabelGap = 8;

bool IsOn(const BCheckBox* box)
{
    return box->Value() == B_CONTROL_ON;
}

// The caller gives the box its size once it is filled.
BBox* AddBox(BView& panel, BPoint corner, std::string_view name, std::string_view label)
{
    BBox* box = panel.AddChild(
        std::make_unique<BBox>(BRect(corner.x, corner.y, corner.x, corner.y), name, kFollowLeftTop,
                               B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP, B_FANCY_BORDER));
    box->SetLabel(label);
    return box;
}

BCheckBox* AddCheckBox(BBox& box, float top, std::string_view label, bool on, uint32 command = 0)
{
    BCheckBox* checkBox = box.AddChild(std::make_unique<BCheckBox>(
        BRect(kCheckBoxLeft, top, kCheckBoxLeft, top), label, label, BMessage(command)));
    checkBox->ResizeToPreferred();
    checkBox->SetValue(on ? B_CONTROL_ON : B_CONTROL_OFF);
    return checkBox;
}

BRect AddButton(BView& panel, BPoint rightTop, std::string_view name, std::string_view label, uint32 command)
{
    BButton* button = panel.AddChild(std::make_unique<BButton>(BRect(), name, label, BMessage(command)));
    button->ResizeToPreferred();
    // Buttons are placed by their right edge, since their width is known only after
    // ResizeToPreferred. An 80 wide button with its right edge at 600 starts at 520.
    button->MoveTo(rightTop.x - button->Frame().Width(), rightTop.y);
    return button->Frame();
}

// Returns the frame of the rightmost button.
BRect AddButtonRow(BView& panel, BRect browser)
{
    const float top = browser.bottom + kGap;
    const BRect edit =
        AddButton(panel, {browser.right, top}, "Edit Bookmarks", "Edit Bookmarks", kEditBookmarks);
    const BRect future = AddButton(panel, {edit.left - kGap, top}, "About Future Releases", "Future Versions",
                                   kShowFutureVersions);

    // The note ends before the button, which it would otherwise cover.
    const float height = LineHeight(*be_plain_font);
    const float noteTop = top + std::floor((future.Height() - height) / 2);
    panel.AddChild(std::make_unique<BStringView>(BRect(kGap, noteTop, future.left - 1, noteTop + height),
                                                 "on close",
                                                 "Options take effect when you close this panel."));
    return edit;
}

void OpenBookmarksFolder()
{
    BMessage request(B_REFS_RECEIVED);
    request.AddRef("refs", BEntry(prefs->GetBookmarkDirectory()).Ref());
    BMessenger(kTrackerSignature).SendMessage(request);
}

}  // namespace

LBPrefsWindow::LBPrefsWindow()
    : BWindow({100, 100, 500, 300}, "Preferences", B_TITLED_WINDOW, B_NOT_RESIZABLE | B_NOT_ZOOMABLE)
{
    BView& panel =
        *AddChild(std::make_unique<BView>(Bounds(), "Prefs TopView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW));
    panel.SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));

    const BRect general = AddGeneralBox(panel);
    const BRect menus = AddMenusBox(panel, general);
    const BRect browser = AddBrowserBox(panel, menus);
    const BRect lastButton = AddButtonRow(panel, browser);
    // The final size is known only now that the controls have measured their labels. The boxes
    // follow the left and top, so they stay put while the panel view grows with the window.
    ResizeTo(menus.right + kGap, lastButton.bottom + kGap);
}

BRect LBPrefsWindow::AddGeneralBox(BView& panel)
{
    BBox& box = *AddBox(panel, {kGap, kGap}, "General", "General Options");
    fSplashBox = AddCheckBox(box, kFirstCheckBoxTop, "Display splash screen on startup",
                             prefs->GetUsingSplashScreen());
    fFloatBox = AddCheckBox(box, fSplashBox->Frame().bottom, "Floats above all other windows",
                            prefs->GetWindowsFloat(), kFloatToggled);
    fOmnipresentBox = AddCheckBox(box, fFloatBox->Frame().bottom, "Omnipresent (Display on all workspaces)",
                                  prefs->GetOmniPresent(), kOmnipresentToggled);
    // SetValue sends no message, so a saved floating choice has to be applied to the omnipresent
    // box here.
    FollowFloatBox();

    // This check box has the longest label and is the lowest, so it gives both measures. At 240
    // wide the box becomes 260, which leaves 10 on each side. If another label grows longer, that
    // one has to be measured instead.
    const BRect widest = fOmnipresentBox->Frame();
    box.ResizeTo(widest.Width() + 2 * kCheckBoxLeft, widest.bottom + kBoxBottomMargin);
    return box.Frame();
}

BRect LBPrefsWindow::AddMenusBox(BView& panel, BRect general)
{
    BBox& box = *AddBox(panel, {general.right + kGap, general.top}, "Menus", "Menu Options");
    fFocusBox =
        AddCheckBox(box, kFirstCheckBoxTop, "Focus window when opening link", prefs->GetFocusAfterOpen());
    fPlainFontBox =
        AddCheckBox(box, fFocusBox->Frame().bottom, "Use 'Plain' font instead of the standard menu font",
                    prefs->GetUsingPlainFont());
    const BRect widest = fPlainFontBox->Frame();
    box.ResizeTo(widest.Width() + 2 * kCheckBoxLeft, general.Height());

    // A copy of the font, so making it smaller does not change be_plain_font. The size is set
    // before LineHeight measures it for the frame.
    BFont font = *be_plain_font;
    font.SetSize(font.Size() - 1);
    const BRect frame(kNoteLeft, widest.bottom, widest.Width(), widest.bottom + LineHeight(font));
    BView* note =
        box.AddChild(std::make_unique<BStringView>(frame, "warning", "NOTE: Font selection requres restart"));
    note->SetHighColor(tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), B_DARKEN_3_TINT));
    note->SetFont(font);
    return box.Frame();
}

BRect LBPrefsWindow::AddBrowserBox(BView& panel, BRect menus)
{
    // In radio mode marking one item unmarks the other, so the mark itself holds the choice until
    // Quit reads it. The plain pointer is kept for that, as the menu is moved into the field
    // below.
    auto menu = std::make_unique<BPopUpMenu>("Browser Menu", true, true, B_ITEMS_IN_COLUMN);
    fBrowserMenu = menu.get();
    menu->AddItem(std::make_unique<BMenuItem>("NetPositive  (application/x-vnd.Be-NPOS)",
                                              BMessage(kNetPositiveChosen)));
    menu->AddItem(
        std::make_unique<BMenuItem>("Opera (application/x-vnd.operasoftware-opera)", BMessage(kOperaChosen)));
    // A signature other than Opera's is shown as NetPositive, and closing the panel then saves
    // NetPositive.
    menu->ItemAt(prefs->GetBrowserAppSignature() == kOperaSignature ? kOperaItem : kNetPositiveItem)
        ->SetMarked(true);

    constexpr std::string_view kLabel = "Browser Selection:";
    // The box starts at kGap, so this width ends it level with the menu box: with menus.right at
    // 600 it is 595, from 5 to 600.
    const float width = menus.right - kGap;
    BBox& box = *AddBox(panel, {kGap, menus.bottom + kGap}, "Browser", "");
    BMenuField* field = box.AddChild(std::make_unique<BMenuField>(
        BRect(kGap, kGap, width - 2 * kGap, kGap + 1), "Menu Field", kLabel, std::move(menu)));
    field->SetDivider(be_plain_font->StringWidth(kLabel) + kLabelGap);
    box.ResizeTo(width, field->Frame().Height() + 2 * kGap);
    return box.Frame();
}

// Turning floating on ticks the omnipresent box and greys it out. Turning it off frees the box
// again but leaves it ticked, so an earlier choice does not come back.
void LBPrefsWindow::FollowFloatBox()
{
    if (IsOn(fFloatBox))
        fOmnipresentBox->SetValue(B_CONTROL_ON);
    fOmnipresentBox->SetEnabled(!IsOn(fFloatBox));
}

void LBPrefsWindow::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case kFloatToggled: FollowFloatBox(); break;
    case kEditBookmarks: OpenBookmarksFolder(); break;
    case kShowFutureVersions:
        // Uses the saved browser, not one just marked in the menu, which counts only after the
        // panel closes.
        LBBrowser(prefs->GetBrowserAppSignature())
            .OpenPage(prefs->GetConfigDirectory() + "/HTML/FutureReleases.html",
                      "Could not launch browser to display future release information.");
        break;
    default: BWindow::MessageReceived(message);
    }
}

void LBPrefsWindow::Quit()
{
    prefs->SaveUsingPlainFont(IsOn(fPlainFontBox));
    prefs->SaveUsingSplashScreen(IsOn(fSplashBox));
    prefs->SaveFocusAfterOpen(IsOn(fFocusBox));
    prefs->SaveOmniPresent(IsOn(fOmnipresentBox));
    prefs->SaveWindowsFloat(IsOn(fFloatBox));
    // Runs after the savers above, because WindowFeel and WindowWorkspaces work from the saved
    // values.
    prefs->GetTrigPointer().With([](LBTriggerWindow& trigger) {
        trigger.SetBothFeels(prefs->WindowFeel());
        trigger.SetBothWorkspaces(prefs->WindowWorkspaces());
    });
    prefs->SaveBrowserAppSignature(fBrowserMenu->ItemAt(kOperaItem)->IsMarked() ? kOperaSignature
                                                                                : kNetPositiveSignature);
    // Cleared before BWindow::Quit, which deletes this window; no member may be touched after that
    // call.
    if (fSelfPointer)
        fSelfPointer->Set(nullptr);
    BWindow::Quit();
}
