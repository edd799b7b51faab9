/*
 * Runs a chain of open menus as a stack of levels, each with its own panel except a bar at the
 * bottom. Events from the input grab enter through HandleEvent and become selections in Select,
 * which closes and opens deeper levels, until Choose or Finish ends the chain. The panels are
 * brought up to date after each event. Holding the grab is what counts as running: once it is gone
 * the stack is empty, and events must no longer be handed in, since the handlers rely on at least
 * one level.
 */
#include "platform/interface/MenuTracker.h"

#include "platform/interface/EventMessage.h"
#include "platform/interface/Menu.h"
#include "platform/interface/Window.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr float kClickSlop = 4;  // how far the pointer may slip during a click
constexpr float kWheelDistance = 60;
// Twelve per pulse, with 25 ms between pulses, comes to about 480 a second.
constexpr float kPulseDistance = 12;
constexpr std::chrono::milliseconds kPulseInterval(25);

// Where a length starts on one axis: at `after`, or else so that it ends at `before`, or else
// wherever it fits between 0 and `last`.
float Place(float length, float after, float before, float last)
{
    // With a length of 200, after 700, before 679 and last 767, the far end would be 900, so it
    // flips and starts at 479. If neither side fits, the clamp slides it back over the anchor. The
    // length must not exceed last, or the clamp has no valid range.
    const bool flip = after + length > last && before - length >= 0;
    return std::clamp(flip ? before - length : after, 0.0f, last - length);
}

}  // namespace

// An open menu's own window.
struct MenuTracker::Panel {
    // The native window gets a handler that does nothing, since input reaches the tracker through
    // the grab.
    Panel(BMenu& menu, BWindow* window, BRect frame)
        : state{.frame = frame, .title = menu.Name(), .look = B_MENU_WINDOW_LOOK, .visible = true},
          views(menu, window),
          native(Desktop::Get()->CreateWindow([](const DesktopEvent&) {}))
    {
    }

    const WindowState state;
    ViewTree views;
    const std::unique_ptr<NativeWindow> native;
};

void MenuTracker::PressBar(BMenu& bar, BPoint where)
{
    BWindow& window = *bar.Window();
    std::unique_ptr<MenuTracker>& tracker = window.fMenuTracker;
    const int32 index = bar.IndexAt(bar.ConvertFromScreen(where));
    // With menus open, a press beside the items, or on the item whose submenu is already showing,
    // closes them. A second press on the same title therefore works as a toggle.
    if (tracker && (index == BMenu::kNoItem || (index == bar.fSelected && bar.SubmenuAt(index)))) {
        tracker->Finish();
        return;
    }
    if (index == BMenu::kNoItem)
        return;
    if (!tracker) {
        tracker = std::make_unique<MenuTracker>(&window, window.Sink(), where);
        if (tracker->IsFinished())
            return;
        // The bar becomes level 0 without a panel, because its own window draws it.
        tracker->fLevels.push_back({&bar, nullptr});
    }
    tracker->Press(where);
    tracker->UpdatePanels();
}

void MenuTracker::OpenBelow(BMenu& menu, BWindow& window, BRect button, bool selectMarked)
{
    window.fMenuTracker = std::make_unique<MenuTracker>(&window, window.Sink(), window.fPointer);
    MenuTracker& tracker = *window.fMenuTracker;
    if (tracker.IsFinished())
        return;
    tracker.fOpener = button;
    tracker.Open(menu, button, Placement::kBelow);
    // This comes after Open, which gives the menu the height that decides how far it must scroll.
    // A menu opened by mouse shows its marked item but leaves the selection to the pointer.
    if (const int32 marked = menu.MarkedIndex(); marked != BMenu::kNoItem) {
        menu.ScrollToShow(marked);
        if (selectMarked)
            menu.Select(marked);
    }
    tracker.UpdatePanels();
}

BMenuItem* MenuTracker::RunAt(BMenu& menu, BPoint where)
{
    // Declared before the tracker so that it outlives it: the sink writes into this queue, and the
    // scroll thread may call the sink until the tracker has stopped it.
    BMessageQueue events;
    MenuTracker tracker(
        nullptr, [&events](const DesktopEvent& event) { events.AddMessage({ToMessage(event)}); }, where);
    if (tracker.IsFinished())
        return nullptr;
    const BRect point(where.x, where.y, where.x, where.y);
    // A press at (100, 50) gives an opener from (96, 46) to (104, 54), so a release at (103, 52)
    // leaves the menu open.
    tracker.fOpener = point.InsetByCopy(-kClickSlop, -kClickSlop);
    tracker.Open(menu, point, Placement::kBeside);
    tracker.UpdatePanels();
    while (!tracker.IsFinished()) {
        const std::optional<Envelope> next = events.NextMessage();
        // A message that is no desktop event is passed over, and the loop goes on until the grab
        // is gone.
        if (const std::optional<DesktopEvent> event = next ? ToEvent(next->message) : std::nullopt)
            tracker.HandleEvent(*event);
    }
    return tracker.fChosen;
}

MenuTracker::MenuTracker(BWindow* window, EventSink sink, BPoint pointer)
    : fWindow(window), fSink(std::move(sink)), fPointer(pointer)
{
    // Without a display there is no grab, so the tracker is finished from the start. Callers check
    // this before Open, which uses the desktop without asking.
    if (Desktop* desktop = Desktop::Get())
        fGrab = desktop->GrabInput(fSink);
}

MenuTracker::~MenuTracker()
{
    Finish();
}

bool MenuTracker::IsPressOnBar(const DesktopEvent& event) const
{
    const std::optional<size_t> level = LevelAt(event.where);
    // A level without a panel is the bar. Press would merely hover there, while PressBar can also
    // close the menus.
    return event.kind == DesktopEvent::kMouseDown && level && !fLevels[*level].panel;
}

void MenuTracker::HandleEvent(const DesktopEvent& event)
{
    switch (event.kind) {
    case DesktopEvent::kMouseMoved: Hover(event.where); break;
    case DesktopEvent::kMouseDown: Press(event.where); break;
    case DesktopEvent::kMouseUp: Release(event.where); break;
    case DesktopEvent::kKey: KeyDown(static_cast<key_code>(event.value)); break;
    case DesktopEvent::kWheel: Scroll(event.where, event.value * kWheelDistance); break;
    case DesktopEvent::kTick: ScrollAtArrow(); break;
    // An event of any other kind ends the menus.
    default: Finish(); break;
    }
    UpdatePanels();
}

void MenuTracker::Open(BMenu& menu, BRect anchor, Placement placement)
{
    const BRect screen = Desktop::Get()->ScreenFrame();
    const BRect content = menu.LayOutItems();
    // A menu below its opener is at least as wide as the opener.
    const float least = placement == Placement::kBelow ? anchor.Width() : 0;
    const float width = std::min(std::max(content.Width(), least), screen.Width());
    float height = std::min(content.Height(), screen.Height());
    BPoint corner;
    // A button from 700 to 720 on a screen ending at 767 leaves 46 below and 699 above. A menu 300
    // high keeps its height, flips, and starts at 699 - 300 = 399.
    if (placement == Placement::kBelow) {
        // The menu must not cover what opened it, so it makes do with the larger side.
        height = std::min(height, std::max({anchor.top - 1, screen.bottom - anchor.bottom - 1, 0.0f}));
        corner.x = std::clamp(anchor.left, 0.0f, screen.right - width);
        corner.y = Place(height, anchor.bottom + 1, anchor.top - 1, screen.bottom);
    } else {
        corner.x = Place(width, anchor.right + 1, anchor.left - 1, screen.right);
        corner.y = std::clamp(anchor.top - 1, 0.0f, screen.bottom - height);
    }
    // The panel takes its frame from the menu's bounds, so the size has to be set first.
    menu.ResizeTo(width, height);
    fLevels.push_back({&menu, std::make_unique<Panel>(menu, fWindow, menu.Bounds().OffsetByCopy(corner))});
}

void MenuTracker::CloseFrom(size_t level)
{
    // Goes from the deepest level down to the given one. The level below keeps its selection.
    for (; fLevels.size() > level; fLevels.pop_back())
        fLevels.back().menu->Select(BMenu::kNoItem);
}

void MenuTracker::Finish()
{
    // The scroll thread is stopped first, so no further tick is sent while the levels go. Calling
    // Finish again finds nothing left to close.
    SetScrolling(false);
    // Whoever sees the menus go can count on the next click reaching its window.
    fGrab.reset();
    CloseFrom(0);
    if (fWindow)
        fWindow->fTopView.Invalidate();  // A menu field shows whether it is open, and what is marked.
}

void MenuTracker::Choose(size_t level)
{
    BMenu& menu = *fLevels[level].menu;
    // Index and item are read before Finish, which clears the selection. The menu acts on the
    // choice only once the panels and the grab are gone.
    const int32 index = menu.fSelected;
    fChosen = menu.ItemAt(index);
    Finish();
    menu.Choose(index, fWindow);
}

void MenuTracker::Select(size_t level, int32 index, bool openSubmenu)
{
    BMenu& menu = *fLevels[level].menu;
    if (!menu.IsEnabled())
        return;
    // Selecting the same item again keeps its submenu open, so the pointer can return from a
    // submenu to its parent item.
    if (index != menu.fSelected) {
        CloseFrom(level + 1);
        menu.Select(index);
    }
    BMenu* submenu = menu.SubmenuAt(index);
    // Hover comes here on each movement; the check on the depth keeps a submenu from being opened
    // twice.
    if (submenu && openSubmenu && fLevels.size() == level + 1) {
        Open(*submenu, menu.ItemFrame(index).OffsetByCopy(OriginOf(level)),
             menu.fLayout == B_ITEMS_IN_ROW ? Placement::kBelow : Placement::kBeside);
    }
}

void MenuTracker::UpdatePanels()
{
    for (const auto& [menu, panel] : fLevels) {
        if (panel)
            panel->views.Update(*panel->native, panel->state);
    }
}

BPoint MenuTracker::OriginOf(size_t level) const
{
    const auto& [menu, panel] = fLevels[level];
    return panel ? panel->state.frame.LeftTop() : menu->ConvertToScreen(BPoint());
}

std::optional<size_t> MenuTracker::LevelAt(BPoint where) const
{
    // Searches from the deepest level, since a later panel may lie over an earlier one.
    for (size_t level = fLevels.size(); level-- > 0;) {
        const auto& [menu, panel] = fLevels[level];
        if (panel ? panel->state.frame.Contains(where)
                  : fWindow->fViews.ViewAt(where - fWindow->Frame().LeftTop()) == menu)
            return level;
    }
    return std::nullopt;
}

void MenuTracker::Hover(BPoint where)
{
    fPointer = where;
    const std::optional<size_t> level = LevelAt(where);
    if (!level) {
        SetScrolling(false);
        // Off the menus, only the deepest level loses its selection. The levels above keep theirs,
        // and the chain stays open.
        Select(fLevels.size() - 1, BMenu::kNoItem, false);
        return;
    }
    const BMenu& menu = *fLevels[*level].menu;
    const BPoint local = where - OriginOf(*level);
    SetScrolling(menu.ArrowAt(local) != 0);
    Select(*level, menu.IndexAt(local), true);
}

void MenuTracker::Press(BPoint where)
{
    // After a further press, a release over the opener counts like any other.
    fOpener = BRect();
    if (LevelAt(where))
        Hover(where);
    else
        Finish();
}

void MenuTracker::Release(BPoint where)
{
    if (fOpener.Contains(where))
        return;
    const std::optional<size_t> level = LevelAt(where);
    if (!level) {
        Finish();
        return;
    }
    // Brings the selection to the release point, even if no movement was reported there. An item
    // with a submenu is not chosen, so clicking it leaves the submenu open.
    Hover(where);
    const BMenu& menu = *fLevels[*level].menu;
    if (const BMenuItem* item = menu.ItemAt(menu.fSelected); item && !item->Submenu())
        Choose(*level);
}

void MenuTracker::Scroll(BPoint where, float distance)
{
    const std::optional<size_t> level = LevelAt(where);
    if (!level || !fLevels[*level].menu->Scrolls())
        return;
    // The item a submenu hangs from is about to move, so the submenu closes. Hovering again
    // afterwards selects what has come under the resting pointer.
    CloseFrom(*level + 1);
    fLevels[*level].menu->ScrollBy(distance);
    Hover(where);
}

void MenuTracker::ScrollAtArrow()
{
    // A tick may still be queued after the pulse has stopped; without a running pulse it is
    // ignored.
    if (const std::optional<size_t> level = LevelAt(fPointer); level && fScrollPulse.joinable())
        Scroll(fPointer, fLevels[*level].menu->ArrowAt(fPointer - OriginOf(*level)) * kPulseDistance);
}

void MenuTracker::SetScrolling(bool scrolling)
{
    if (!scrolling) {
        // Assigning an empty thread asks the old one to stop and waits for it, for about one
        // interval at most.
        fScrollPulse = {};
    } else if (!fScrollPulse.joinable()) {
        // The thread only sends ticks and leaves the menus to HandleEvent. The sink must therefore
        // accept calls from a second thread.
        fScrollPulse = std::jthread([this](const std::stop_token& stop) {
            for (; !stop.stop_requested(); std::this_thread::sleep_for(kPulseInterval))
                fSink({DesktopEvent::kTick});
        });
    }
}

void MenuTracker::KeyDown(key_code key)
{
    SetScrolling(false);
    const size_t last = fLevels.size() - 1;
    const BMenu& menu = *fLevels[last].menu;
    const bool inBar = !fLevels.front().panel;
    const BMenuItem* item = menu.ItemAt(menu.fSelected);
    const bool onSubmenu = item && item->Submenu();
    switch (key) {
    case B_DOWN_ARROW: Step(last, menu.fSelected, 1); break;
    // With nothing selected, Up starts from 0 and so wraps round to the last item.
    case B_UP_ARROW: Step(last, item ? menu.fSelected : 0, -1); break;
    case B_HOME: Step(last, BMenu::kNoItem, 1); break;
    case B_END: Step(last, 0, -1); break;
    case B_RIGHT_ARROW:
        if (onSubmenu)
            EnterSubmenu(last);
        else if (inBar)
            Step(0, fLevels.front().menu->fSelected, 1);
        break;
    case B_LEFT_ARROW:
        // With a bar at level 0, its menu at 1 and a submenu at 2, Left closes level 2, but from
        // level 1 it moves to the previous title.
        if (last > (inBar ? 1 : 0))
            CloseFrom(last);
        else if (inBar)
            Step(0, fLevels.front().menu->fSelected, -1);
        break;
    case B_ENTER:
    case B_SPACE:
        if (onSubmenu)
            EnterSubmenu(last);
        else if (item)
            Choose(last);
        break;
    case B_ESCAPE: Finish(); break;
    case B_TAB: break;
    }
}

// Selects the next item that is no separator, going round at the ends.
void MenuTracker::Step(size_t level, int32 from, int32 direction)
{
    BMenu& menu = *fLevels[level].menu;
    const int32 count = menu.CountItems();
    // Doubling the count keeps the sum from going negative: with 5 items, a step of -1 from 0
    // gives 9 % 5 = 4. An empty menu never reaches the division, and one with only separators
    // stops after a full round.
    for (int32 tried = 0, index = from; tried < count; ++tried) {
        index = (index + direction + 2 * count) % count;
        if (!menu.ItemAt(index)->IsSeparator()) {
            menu.ScrollToShow(index);
            // On the bar, stepping also opens the submenu; in a panel it only selects.
            Select(level, index, !fLevels[level].panel);
            return;
        }
    }
}

void MenuTracker::EnterSubmenu(size_t level)
{
    Select(level, fLevels[level].menu->fSelected, true);
    Step(level + 1, BMenu::kNoItem, 1);
}
