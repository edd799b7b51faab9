#pragma once

#include "launcher/EdgeWindow.h"
#include "platform/interface/Screen.h"

class LBArrowView;
class LBMenuBar;
class LBTriggerWindow;

// Where a strip goes, and whether that is less than its menu bar needs.
struct LBStripPlacement {
    BRect frame;
    bool clipped = false;
};

// Fits a strip of the `wanted` size and top beside the trigger, on the screen and clear of a panel in a far
// corner.
LBStripPlacement PlaceStrip(BRect wanted, bool leftSide, float screenWidth, BRect deskbar,
                            deskbar_location location);

// The strip: the bookmark menu bar inside a view that clips it, between two scroll arrows when it is too
// long. It passes the chosen bookmarks on to the browser.
class LBMenuWindow : public LBEdgeWindow {
public:
    // Reads the bookmarks, which closes the splash window.
    LBMenuWindow(window_feel feel, uint32 workspaces);

    // Call it before the first Show. The trigger is the older window, so it quits after this one.
    void SetTriggerWindow(LBTriggerWindow* trigger) { fTrigger = trigger; }

    // Raises the trigger and then the strip.
    void ActivateBoth();

    // Fits the strip to the menu bar on the trigger's side, keeping its top. Takes the lock itself.
    void ResizeToPreferred();

    // These need the lock.
    void EnableClipper(bool on);
    void SyncScrollArrows();
    void ScrollLeft();
    void ScrollRight();

    void MessageReceived(BMessage* message) override;

    // Puts both windows back at the edge, since another workspace may have another screen size.
    void WorkspaceActivated(int32 workspace, bool active) override;

private:
    LBTriggerWindow* fTrigger = nullptr;
    BView* fClipper = nullptr;
    LBMenuBar* fMenuBar = nullptr;
    LBArrowView* fLeftArrow = nullptr;
    LBArrowView* fRightArrow = nullptr;
    bool fArrowsHidden = true;
    BDeskbar fDeskbar;
};
