#pragma once

#include "platform/interface/Color.h"
#include "platform/interface/Geometry.h"
#include "tests/support/BackgroundProcess.h"
#include "tests/support/Sandbox.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

// A window that shows on a VirtualDesktop, as it was when it was found.
struct ShownWindow {
    uint32 id = 0;
    BRect frame;  // the content on the screen, right and bottom edges included

    // A point of the content, on the screen.
    BPoint At(float x, float y) const { return frame.LeftTop() + BPoint(x, y); }
};

enum class MouseButton { kLeft = 1, kRight = 3, kWheelUp = 4, kWheelDown = 5 };

// A display of the test's own (Xvfb) with a real window manager (openbox, four workspaces) and real
// input (xdotool). DISPLAY names it for as long as it lives, so programs started meanwhile use it.
// The operations throw when something fails or does not come about, which fails the test.
class VirtualDesktop {
public:
    static constexpr BRect kScreen = {0, 0, 1023, 767};

    VirtualDesktop();
    ~VirtualDesktop();

    // Windows are known by their titles; an open menu has its name as its title.
    std::vector<ShownWindow> FindAll(std::string_view title) const;
    std::optional<ShownWindow> Find(std::string_view title) const;
    ShownWindow WaitFor(std::string_view title) const;
    // Waits until the window has exactly this frame.
    ShownWindow WaitFor(std::string_view title, BRect frame) const;
    void WaitUntilGone(std::string_view title) const;
    // Keys go to the window only from then on. An open menu has them as soon as it shows.
    void WaitForFocus(const ShownWindow& window) const;

    bool HasFocus(const ShownWindow& window) const;
    // The state is an atom's name, such as "_NET_WM_STATE_ABOVE".
    bool HasState(const ShownWindow& window, std::string_view state) const;
    // -1 for a window that is on all of them.
    std::optional<int32> WorkspaceOf(const ShownWindow& window) const;
    // The colours of an area of the screen, row by row.
    std::vector<rgb_color> Pixels(BRect area) const;
    rgb_color PixelAt(BPoint where) const;

    // Points are on the screen. When these return the display has the input, but the program may
    // not have acted on it yet.
    void MoveMouse(BPoint to) const;
    void Click(BPoint where, MouseButton button = MouseButton::kLeft) const;
    void Press(BPoint where, MouseButton button = MouseButton::kLeft) const;
    void Release(BPoint where, MouseButton button = MouseButton::kLeft) const;
    // Keys have xdotool's names: "Escape", "shift+Tab", "ctrl".
    void Type(const std::vector<std::string>& keys) const;
    void HoldKey(const std::string& key) const;
    void ReleaseKey(const std::string& key) const;

    // What the user can have the window manager do.
    void Close(const ShownWindow& window) const;
    void Move(const ShownWindow& window, BPoint to) const;
    void SwitchWorkspace(int32 workspace) const;

    // Puts up a desktop panel, and takes it away again. The window manager puts no new window into the
    // `reservedTop` first rows of the screen.
    ShownWindow ShowPanel(BRect frame, uint32 reservedTop = 0) const;
    void RemovePanel(const ShownWindow& panel) const;

private:
    void StartServer();
    void StartWindowManager();
    void Xdotool(std::vector<std::string> arguments) const;
    uint32 Atom(std::string_view name) const;
    std::string Property(uint32 window, std::string_view name) const;
    std::vector<uint32> Values(uint32 window, std::string_view name) const;
    std::vector<uint32> Children(uint32 window) const;
    std::optional<ShownWindow> IfShown(uint32 window) const;
    void AskWindowManager(uint32 window, std::string_view request, uint32 value) const;

    TempDirectory fScratch;
    std::unique_ptr<BackgroundProcess> fServer;
    std::unique_ptr<BackgroundProcess> fWindowManager;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> fConnection;
    uint32 fRoot = 0;
};
