/*
 * Sizes and places the strip that holds the bookmark menu bar, keeping it beside the trigger and
 * letting it scroll when the whole bar does not fit. ResizeToPreferred drives the layout:
 * PlaceStrip works out a frame from the bar's size, EnableClipper makes or removes room for the
 * arrows, and SyncScrollArrows sets which of them can be used. Scrolling moves the bar inside the
 * clipper and then refreshes the arrows the same way. The layout and the opening of bookmarks both
 * ask the trigger, so it must be set before they run.
 */
#include "launcher/MenuWindow.h"

#include "launcher/ArrowView.h"
#include "launcher/Browser.h"
#include "launcher/Lanternbar.h"
#include "launcher/MenuBar.h"
#include "launcher/PrefsVoodoo.h"
#include "launcher/TriggerWindow.h"
#include "platform/app/Roster.h"

namespace {

// A BRect includes both its edges, so a width of 10 covers 11 pixel columns. The added 1 starts
// the neighbour on the next free column: an arrow over 0 to 10 leaves the clipper to start at 11.
constexpr float kTriggerRoom = kTriggerWidth + 1;
constexpr float kArrowWidth = 10;
constexpr float kArrowRoom = kArrowWidth + 1;
constexpr float kDeskbarGap = 2;
constexpr float kScrollStep = 35;

constexpr rgb_color kTopViewColor = {220, 255, 220, 255};
constexpr rgb_color kClipperColor = {220, 220, 255, 255};

}  // namespace

LBStripPlacement PlaceStrip(BRect wanted, bool leftSide, float screenWidth, BRect deskbar,
                            deskbar_location location)
{
    const float left = leftSide ? kTriggerRoom : screenWidth - kTriggerRoom - wanted.Width();
    const BRect whole(left, wanted.top, left + wanted.Width(), wanted.bottom);
    BRect frame = whole;
    if (leftSide) {
        frame.right = std::min(frame.right, screenWidth);
        // Only a deskbar in a corner across from the trigger shortens the strip. If the strip
        // would reach 950 on a 1023 wide screen and the deskbar starts at 900, its right edge
        // becomes 898 and the strip counts as clipped.
        if (frame.Intersects(deskbar)
            && (location == B_DESKBAR_RIGHT_TOP || location == B_DESKBAR_RIGHT_BOTTOM))
            frame.right = deskbar.left - kDeskbarGap;
    } else {
        frame.left = std::max(frame.left, 0.0F);
        if (frame.Intersects(deskbar)
            && (location == B_DESKBAR_LEFT_TOP || location == B_DESKBAR_LEFT_BOTTOM))
            frame.left = deskbar.right + kDeskbarGap;
    }
    return {frame, frame != whole};
}

LBMenuWindow::LBMenuWindow(window_feel feel, uint32 workspaces)
    : LBEdgeWindow({20, 0, 30, 10}, "Orvale Menu", feel, workspaces)
{
    const BRect bounds = Bounds();
    BView* top = AddChild(std::make_unique<BView>(bounds, "Toplevel View", B_FOLLOW_ALL_SIDES, B_WILL_DRAW));
    top->SetViewColor(kTopViewColor);
    fClipper =
        top->AddChild(std::make_unique<BView>(bounds, "Clipper View", B_FOLLOW_ALL_SIDES, B_WILL_DRAW));
    fClipper->SetViewColor(kClipperColor);

    auto bar =
        std::make_unique<LBMenuBar>(bounds, "Main Menu", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, true);
    if (prefs->GetUsingPlainFont())
        bar->SetFont(*be_plain_font);
    fMenuBar = fClipper->AddChild(std::move(bar));

    fLeftArrow = top->AddChild(std::make_unique<LBArrowView>(BRect(0, 0, kArrowWidth, bounds.bottom), true,
                                                             B_FOLLOW_TOP_BOTTOM | B_FOLLOW_LEFT));
    // fArrowsHidden starts out true, so both arrows must be hidden here for EnableClipper to see
    // its changes rightly.
    fLeftArrow->Hide();
    fRightArrow = top->AddChild(
        std::make_unique<LBArrowView>(BRect(bounds.right - kArrowWidth, 0, bounds.right, bounds.bottom),
                                      false, B_FOLLOW_TOP_BOTTOM | B_FOLLOW_RIGHT));
    fRightArrow->Hide();
}

void LBMenuWindow::ActivateBoth()
{
    fTrigger->Activate();
    Activate();
}

void LBMenuWindow::ResizeToPreferred()
{
    fTrigger->Sync();
    Sync();
    const BAutolock lock(this);
    if (!lock.IsLocked())
        return;

    const float top = Frame().top;
    const BRect wanted(0, top, fMenuBar->Bounds().Width(), top + fMenuBar->Bounds().Height());
    const auto [frame, clipped] = PlaceStrip(wanted, fTrigger->IsLeftSide(), BScreen(this).Frame().Width(),
                                             fDeskbar.Frame(), fDeskbar.Location());
    // The new size comes first, because EnableClipper reads Bounds and SyncScrollArrows then reads
    // the clipper's width.
    ResizeTo(frame.Width(), frame.Height());
    MoveTo(frame.left, frame.top);
    EnableClipper(clipped);
    SyncScrollArrows();
}

void LBMenuWindow::EnableClipper(bool on)
{
    // Hiding nests, so the arrows are told only of a change.
    if (on == fArrowsHidden) {
        for (BView* arrow : {fLeftArrow, fRightArrow})
            on ? arrow->Show() : arrow->Hide();
        fArrowsHidden = !on;
    }
    const float inset = on ? kArrowRoom : 0;
    fClipper->MoveTo(inset, 0);
    // With bounds 500 wide the clipper runs from 11 to 489, between arrows at 0 to 10 and 490 to
    // 500.
    fClipper->ResizeTo(Bounds().Width() - 2 * inset, Bounds().Height());
    if (!on)
        fMenuBar->MoveTo(0, 0);
}

void LBMenuWindow::SyncScrollArrows()
{
    Sync();
    fLeftArrow->SetScrollEnabled(fMenuBar->Frame().left < 0);
    fRightArrow->SetScrollEnabled(fMenuBar->Frame().right > fClipper->Bounds().Width());
}

void LBMenuWindow::ScrollLeft()
{
    // A last step shorter than 35 stops at the start: a bar at -20 goes to 0, one at -50 to -15.
    if (fMenuBar->Frame().left > -kScrollStep)
        fMenuBar->MoveTo(0, 0);
    else
        fMenuBar->MoveBy(kScrollStep, 0);
    SyncScrollArrows();
}

void LBMenuWindow::ScrollRight()
{
    // Near the end the bar is set flush with the clipper's right edge: a 900 wide bar in a 478
    // wide clipper goes to -422.
    if (fClipper->Frame().right + kScrollStep > fMenuBar->Frame().right)
        fMenuBar->MoveTo(fClipper->Bounds().Width() - fMenuBar->Bounds().Width(), 0);
    else
        fMenuBar->MoveBy(-kScrollStep, 0);
    SyncScrollArrows();
}

void LBMenuWindow::MessageReceived(BMessage* message)
{
    if (message->what != kOpenAddress) {
        BWindow::MessageReceived(message);
        return;
    }
    LBBrowser(prefs->GetBrowserAppSignature())
        .OpenBookmark(*message, fTrigger->ChosenBrowserWindow(), prefs->GetFocusAfterOpen());
}

void LBMenuWindow::WorkspaceActivated(int32, bool active)
{
    if (!active || !fTrigger->IsStarted())
        return;
    fTrigger->MoveToEdge(Frame().top);
    ResizeToPreferred();
}
