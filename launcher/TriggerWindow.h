#pragma once

#include "launcher/EdgeWindow.h"
#include "launcher/MenuWindow.h"
#include "launcher/WindowPointer.h"

#include <atomic>

class LBTriggerButton;

// The messages of the trigger button and its pop-up menu.
constexpr uint32 kToggleStrip = 'Amec';
constexpr uint32 kShowPreferences = 'Amed';
constexpr uint32 kUseBrowserWindow = 'Amee';
constexpr uint32 kUseNewBrowserWindow = 'Amef';

// The launcher's handle: a narrow window at the left or right edge of the screen, filled by one button. It
// creates the strip, and shows, hides and moves it.
class LBTriggerWindow : public LBEdgeWindow {
public:
    LBTriggerWindow(window_feel feel, uint32 workspaces);

    // Saves the position.
    ~LBTriggerWindow() override;

    // Any thread may call these without the lock.
    void SetStarted() { fStarted = true; }
    bool IsStarted() const { return fStarted; }
    bool IsLeftSide() const;
    void SetBothFeels(window_feel feel);
    void SetBothWorkspaces(uint32 workspaces);

    // The index of the browser window that takes the bookmarks; negative for a new window.
    int32 ChosenBrowserWindow() const;

    // Moves the trigger to its edge, as near to `top` as the screen allows.
    void MoveToEdge(float top);

    // These are for the trigger's own thread.
    void SyncMenuWinPosition();
    void Expand();
    void Contract();
    void Toggle();

    // Calls `use` with the strip locked, unless the launcher is quitting and the strip has gone.
    template <typename Use>
    void WithStrip(Use use) const
    {
        WithLockedWindow<LBMenuWindow>(fMenuWindow, use);
    }

    void MessageReceived(BMessage* message) override;

private:
    std::atomic<bool> fStarted = false;
    LBTriggerButton* fButton;
    BMessenger fMenuWindow;
};
