#pragma once

#include "platform/app/Looper.h"
#include "platform/interface/Desktop.h"
#include "platform/interface/View.h"
#include "platform/interface/ViewTree.h"
#include "platform/interface/WindowDefs.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>

class BButton;
class MenuTracker;

// A window on the screen with a message loop of its own. It is made with `new`, hidden and locked
// by its maker; the first Show starts its thread and gives up that lock, and Quit deletes it.
//
// The operations of the first group need no lock and never wait for the window's thread, so any
// thread may call them on a window that it knows to be alive, whatever locks it holds. The getters
// answer with the new values at once; the screen follows when the window's thread gets to it.
class BWindow : public BLooper {
public:
    BWindow(BRect frame, std::string_view title, window_type type, uint32 flags,
            uint32 workspaces = B_CURRENT_WORKSPACE);
    BWindow(BRect frame, std::string_view title, window_look look, window_feel feel, uint32 flags,
            uint32 workspaces = B_CURRENT_WORKSPACE);
    ~BWindow() override;

    // Hiding nests, and a new window counts as hidden once.
    void Show();
    void Hide();
    bool IsHidden() const;
    // The content area on the screen, right and bottom edges included.
    BRect Frame() const;
    BRect Bounds() const;
    void MoveTo(float x, float y);
    // Brings the window to the front and, unless it avoids it, gives it the focus.
    void Activate();
    void SetTitle(std::string_view title);
    void SetLook(window_look look);
    void SetFeel(window_feel feel);
    void SetFlags(uint32 flags);
    void SetWorkspaces(uint32 workspaces);
    // On the window's own thread, brings the screen up to date now. Another thread has nothing to
    // wait for, since the getters are never behind.
    void Sync();

    // These need the window's lock.
    template <typename View>
    View* AddChild(std::unique_ptr<View> child)
    {
        return fTopView.AddChild(std::move(child));
    }
    void ResizeTo(float width, float height);
    // The button that Enter presses unless another button has the focus.
    void SetDefaultButton(BButton* button);
    BButton* DefaultButton() const { return fDefaultButton; }

    // Called when the user comes to, or leaves, a workspace that the window is on.
    virtual void WorkspaceActivated(int32 /*workspace*/, bool /*active*/) {}

protected:
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    // Gets each key before the focus view does.
    virtual void KeyDown(key_code key);

private:
    friend class BView;
    friend class MenuTracker;
    friend class ViewTree;

    template <typename Change>
    void ChangeState(Change change);
    WindowState State() const;
    void RequestUpdate();
    void Update();
    void SetModal(bool modal);
    // The sink for this window's events: it queues them as messages.
    EventSink Sink();
    void HandleEvent(const DesktopEvent& event);
    void HandleInput(const DesktopEvent& event);
    void HandleMouse(const DesktopEvent& event);
    void AdoptFrame(BRect frame);
    void MoveFocus(bool backward);

    // Guards the members up to the next blank line. Nothing else is locked while it is held.
    mutable std::mutex fStateLock;
    WindowState fState;
    int32 fHideLevel = 1;
    bool fStarted = false;

    std::atomic<bool> fUpdateRequested = false;
    std::atomic<bool> fActivationRequested = false;
    std::atomic<bool> fModal = false;

    BView fTopView;
    ViewTree fViews;
    std::unique_ptr<NativeWindow> fNative;
    std::unique_ptr<MenuTracker> fMenuTracker;
    BView* fFocus = nullptr;
    BView* fMouseCapture = nullptr;
    BButton* fDefaultButton = nullptr;
    BPoint fPointer;  // on the screen, as of the last mouse event
};
