#pragma once

#include "platform/interface/Canvas.h"
#include "platform/interface/Input.h"
#include "platform/interface/WindowDefs.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The seam between the interface classes and the window system, which lives in a module of its own
// so that a program without windows never loads it.

// What a window should be like on the screen.
struct WindowState {
    BRect frame;
    std::string title;
    window_look look = B_TITLED_WINDOW_LOOK;
    window_feel feel = B_NORMAL_WINDOW_FEEL;
    uint32 flags = 0;
    uint32 workspaces = B_CURRENT_WORKSPACE;
    bool visible = false;
    // Counts the program's own moves and resizes. A frame that changes without it only follows what
    // the user did, and sending that back would fight the window manager.
    uint32 frameRequests = 0;
};

struct DesktopEvent {
    enum Kind : int32 {
        kMouseDown,
        kMouseUp,
        kMouseMoved,
        kWheel,  // value: 1 for a notch down, -1 for one up
        kKey,    // value: a key_code
        kTick,   // the pulse of a scrolling menu
        kCloseRequested,
        kFrameChanged,
        kWorkspaceEntered,  // value: the workspace
        kWorkspaceLeft,
        kDisconnected,
    };

    Kind kind = kTick;
    int32 value = 0;
    BPoint where = {};  // the pointer, on the screen
    int32 buttons = 0;  // those that are down after the event
    uint32 modifiers = 0;
    BRect frame = {};  // for kFrameChanged: where the window really is
};

// Called on the desktop's own thread. It must neither block nor call the desktop.
using EventSink = std::function<void(const DesktopEvent&)>;

// One window of the window system. Its sink is not called once it is destroyed.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;

    // Makes the window match the state. True when that left it with a blank canvas, which must be
    // painted whole; a window that has become visible appears with the next Present.
    virtual bool Apply(const WindowState& state) = 0;
    // The off-screen picture of the window, valid until the next Apply; null while it is hidden.
    virtual Canvas* GetCanvas() = 0;
    // Shows a part of the canvas. The window system repaints from it without our help.
    virtual void Present(BRect area) = 0;
    virtual void Activate() = 0;
};

// While it lives, its sink gets all mouse and key events, wherever on the screen they happen.
class InputGrab {
public:
    virtual ~InputGrab() = default;
};

// The connection to the display. Any thread may use it.
class Desktop {
public:
    // Connects at the first call; null when there is no display.
    static Desktop* Get();

    virtual std::unique_ptr<NativeWindow> CreateWindow(EventSink sink) = 0;
    // Null when another program will not let go of the pointer.
    virtual std::unique_ptr<InputGrab> GrabInput(EventSink sink) = 0;
    // Draws on the pixels of the bitmap, which must outlive the canvas.
    virtual std::unique_ptr<Canvas> CreateCanvas(BBitmap& bitmap) = 0;
    virtual BRect ScreenFrame() = 0;
    // The first panel of the desktop, if it has one.
    virtual std::optional<BRect> PanelFrame() = 0;

protected:
    ~Desktop() = default;
};

// The module's one export. The desktop that it returns lives as long as the process.
extern "C" Desktop* ConnectToDesktop();

// For the start of a program that needs windows: false, after a line on standard error that
// begins with the program's name, when there is no display.
bool RequireDisplay(std::string_view programName);
