#pragma once

#include "platform/interface/Desktop.h"

#include <memory>
#include <thread>
#include <vector>

class BMenu;
class BMenuItem;
class BWindow;

// One use of a menu and its submenus, from the moment the first opens until an item is chosen or
// the user gives up. It holds the mouse and the keyboard for that time and is driven by events.
//
// Dragging to an item and releasing chooses it. A plain click leaves the menus open for a second.
class MenuTracker {
public:
    // These two leave the tracker with the view's window, which feeds it, and return at once.
    // The points and rectangles are on the screen.
    static void PressBar(BMenu& bar, BPoint where);
    static void OpenBelow(BMenu& menu, BWindow& window, BRect button, bool selectMarked);

    // Blocks until the menu closes. Returns the chosen item, or null.
    static BMenuItem* RunAt(BMenu& menu, BPoint where);

    // The events of the grab go to the sink, from where they must find their way to HandleEvent.
    MenuTracker(BWindow* window, EventSink sink, BPoint pointer);
    ~MenuTracker();

    bool IsPressOnBar(const DesktopEvent& event) const;
    void HandleEvent(const DesktopEvent& event);
    bool IsFinished() const { return !fGrab; }

private:
    struct Panel;

    // One menu of the open chain. Only the first can be a bar, which has no panel of its own.
    struct Level {
        BMenu* menu;
        std::unique_ptr<Panel> panel;
    };

    enum class Placement { kBelow, kBeside };

    void Open(BMenu& menu, BRect anchor, Placement placement);
    void CloseFrom(size_t level);
    void Finish();
    void Choose(size_t level);
    void Select(size_t level, int32 index, bool openSubmenu);
    void UpdatePanels();

    BPoint OriginOf(size_t level) const;
    std::optional<size_t> LevelAt(BPoint where) const;

    void Hover(BPoint where);
    void Press(BPoint where);
    void Release(BPoint where);
    void Scroll(BPoint where, float distance);
    void ScrollAtArrow();
    void SetScrolling(bool scrolling);
    void KeyDown(key_code key);
    void Step(size_t level, int32 from, int32 direction);
    void EnterSubmenu(size_t level);

    BWindow* const fWindow;
    const EventSink fSink;
    std::unique_ptr<InputGrab> fGrab;
    std::vector<Level> fLevels;
    // What was pressed to open the menus. A release there leaves them open.
    BRect fOpener;
    BPoint fPointer;
    BMenuItem* fChosen = nullptr;
    std::jthread fScrollPulse;
};
