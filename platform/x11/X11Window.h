#pragma once

#include "platform/interface/Desktop.h"
#include "platform/x11/CairoCanvas.h"
#include "platform/x11/Connection.h"

#include <set>

// A window on an X display. The X window exists only while the window shows: a window manager
// clears the hints of one that is withdrawn, at a moment that we cannot know, whereas a new one
// always starts with the right ones. The picture is the window's background pixmap, so the server
// repaints it even while the window's thread is busy.
class X11Window : public NativeWindow {
public:
    // The window is a member of `all` for its lifetime.
    X11Window(Connection& x, std::set<X11Window*>& all, EventSink sink);
    ~X11Window() override;

    bool Apply(const WindowState& state) override;
    Canvas* GetCanvas() override { return fCanvas.get(); }
    void Present(BRect area) override;
    void Activate() override;

    // For the event thread, which holds the connection's lock.
    xcb_window_t Id() const { return fId; }
    void Deliver(const DesktopEvent& event) const { fSink(event); }
    void Configured() const;
    void PressedWithCornerAt(BPoint corner) const;
    void DesktopChanged(uint32 from, uint32 to) const;

private:
    void Create();
    void Destroy();
    void CreateCanvas();
    void DestroyCanvas();
    void SetNames();
    void SetSizeHints();
    void SetLookHints();
    void SetStateHints();
    void RequestFrame();
    void RequestState(xcb_atom_t state, bool on);
    uint32 WantedDesktop() const;

    Connection& fX;
    std::set<X11Window*>& fAll;
    const EventSink fSink;
    WindowState fState;
    xcb_window_t fId = XCB_WINDOW_NONE;
    xcb_pixmap_t fPixmap = XCB_PIXMAP_NONE;
    std::unique_ptr<CairoCanvas> fCanvas;
    bool fMapped = false;
};
