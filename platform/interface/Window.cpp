/*
 * Runs a window on its own message loop. Callers change the locked state and post an update
 * message; the window's thread then copies that state and brings the native window and views in
 * line with it. Desktop events come in through the sink as messages, which DispatchMessage turns
 * back into events and HandleEvent sorts. Input goes to an open menu first; otherwise keys go to
 * KeyDown and mouse events to the capturing view or the one under the pointer.
 */
#include "platform/interface/Window.h"

#include "platform/app/Application.h"
#include "platform/interface/Button.h"
#include "platform/interface/EventMessage.h"
#include "platform/interface/MenuTracker.h"
#include "platform/support/Rounding.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr uint32 kUpdateMessage = 'wUpd';

// Shared by all windows: each adds at most one, through SetModal, and the sinks read it to decide
// whether to refuse input.
std::atomic<int32> gModalWindows = 0;
// One per thread, so a window's thread sees the modifiers of the input that it handled last
// itself.
thread_local uint32 gModifiers = 0;

}  // namespace

uint32 modifiers()
{
    return gModifiers;
}

BWindow::BWindow(BRect frame, std::string_view title, window_type /*type*/, uint32 flags, uint32 workspaces)
    : BWindow(frame, title, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, flags, workspaces)
{
}

// Bounds() reads fState, and the tree attaches fTopView, so these members must stay declared in
// the order state, top view, tree.
BWindow::BWindow(BRect frame, std::string_view title, window_look look, window_feel feel, uint32 flags,
                 uint32 workspaces)
    : BLooper(title),
      fState{frame, std::string(title), look, feel, flags, workspaces},
      fTopView(Bounds(), "top", B_FOLLOW_ALL_SIDES, 0),
      fViews(fTopView, this)
{
}

BWindow::~BWindow()
{
    // A window deleted while modal would otherwise leave the count raised, and the other windows
    // would go on refusing presses and keys.
    SetModal(false);
}

template <typename Change>
void BWindow::ChangeState(Change change)
{
    {
        // Released before RequestUpdate, which posts a message and must not do so under this lock.
        const std::lock_guard lock(fStateLock);
        change();
    }
    RequestUpdate();
}

void BWindow::Show()
{
    bool first = false;
    ChangeState([&] {
        // The level starts at 1, so the first Show brings it to 0 and the window is visible. After
        // two calls of Hide it is 2, and one Show leaves it at 1, still hidden.
        fState.visible = --fHideLevel <= 0;
        first = !std::exchange(fStarted, true);
    });
    if (first)
        Run();
}

void BWindow::Hide()
{
    ChangeState([&] { fState.visible = ++fHideLevel <= 0; });
}

bool BWindow::IsHidden() const
{
    return !State().visible;
}

BRect BWindow::Frame() const
{
    return State().frame;
}

BRect BWindow::Bounds() const
{
    const BRect frame = Frame();
    return {0, 0, frame.Width(), frame.Height()};
}

void BWindow::MoveTo(float x, float y)
{
    const BPoint corner(RoundHalfAway(x), RoundHalfAway(y));
    ChangeState([&] {
        // Asking for the same place again would make the window manager rethink where it put the window.
        if (corner == fState.frame.LeftTop())
            return;
        fState.frame = fState.frame.OffsetByCopy(corner - fState.frame.LeftTop());
        ++fState.frameRequests;
    });
}

void BWindow::ResizeTo(float width, float height)
{
    fTopView.ResizeTo(width, height);
    ChangeState([&] {
        // The size is read back from the top view, so the state and the views agree on it.
        fState.frame = fTopView.Bounds().OffsetByCopy(fState.frame.LeftTop());
        ++fState.frameRequests;
    });
}

void BWindow::Activate()
{
    // Set before the request, so that the update it leads to finds the flag.
    fActivationRequested = true;
    RequestUpdate();
}

void BWindow::SetTitle(std::string_view title)
{
    ChangeState([&] { fState.title = title; });
}

void BWindow::SetLook(window_look look)
{
    ChangeState([&] { fState.look = look; });
}

void BWindow::SetFeel(window_feel feel)
{
    ChangeState([&] { fState.feel = feel; });
}

void BWindow::SetFlags(uint32 flags)
{
    ChangeState([&] { fState.flags = flags; });
}

void BWindow::SetWorkspaces(uint32 workspaces)
{
    ChangeState([&] { fState.workspaces = workspaces; });
}

void BWindow::Sync()
{
    if (IsOwnThread())
        Update();
}

void BWindow::SetDefaultButton(BButton* button)
{
    fDefaultButton = button;
    fTopView.Invalidate();
}

WindowState BWindow::State() const
{
    const std::lock_guard lock(fStateLock);
    return fState;
}

void BWindow::RequestUpdate()
{
    // Only the first request posts a message; later ones are served by the update that is already
    // pending.
    if (!fUpdateRequested.exchange(true))
        PostMessage(kUpdateMessage);
}

void BWindow::Update()
{
    // Cleared before the state is copied: a change that comes after the copy then posts a new
    // update instead of being missed.
    fUpdateRequested = false;
    const bool activate = fActivationRequested.exchange(false);
    const WindowState state = State();
    SetModal(state.visible && state.feel == B_MODAL_APP_WINDOW_FEEL);
    if (!state.visible) {
        // A hidden window drops its menu and mouse capture, or later input would still be sent to
        // them.
        fMenuTracker.reset();
        fMouseCapture = nullptr;
    }

    if (!fNative) {
        Desktop* desktop = Desktop::Get();
        // Without a desktop fNative stays null, so the next update tries again.
        if (!desktop)
            return;
        fNative = desktop->CreateWindow(Sink());
    }
    fViews.Update(*fNative, state);
    if (activate)
        fNative->Activate();
}

void BWindow::SetModal(bool modal)
{
    // The count moves only when the flag really changes, so repeated updates of a visible modal
    // window add 1 once.
    if (fModal.exchange(modal) != modal)
        gModalWindows += modal ? 1 : -1;
}

// The sink keeps a reference to fModal, so it must not be called once the window is gone.
EventSink BWindow::Sink()
{
    // Input is refused as it arrives, or a window that waits for its alert would act on it later.
    return [target = BMessenger(this), &modal = fModal](const DesktopEvent& event) {
        // Only presses and keys can be refused. Releases and moves still pass, so a drag that
        // began before the modal window showed can end.
        const bool startsAction = event.kind == DesktopEvent::kMouseDown || event.kind == DesktopEvent::kKey;
        if (!startsAction || modal || gModalWindows == 0)
            static_cast<void>(target.SendMessage(ToMessage(event)));
    };
}

void BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    if (message->what == kUpdateMessage)
        Update();
    else if (const std::optional<DesktopEvent> event = ToEvent(*message))
        HandleEvent(*event);
    else
        BLooper::DispatchMessage(message, handler);
}

void BWindow::HandleEvent(const DesktopEvent& event)
{
    switch (event.kind) {
    case DesktopEvent::kCloseRequested:
        if (HasTitleBar(State().look))
            PostMessage(B_QUIT_REQUESTED);
        break;
    case DesktopEvent::kDisconnected:
        // Nobody can answer an alert now, and the application may be waiting for one.
        if (fModal)
            PostMessage(B_QUIT_REQUESTED);
        if (be_app)
            be_app->PostMessage(B_QUIT_REQUESTED);
        break;
    case DesktopEvent::kFrameChanged: AdoptFrame(event.frame); break;
    case DesktopEvent::kWorkspaceEntered: WorkspaceActivated(event.value, true); break;
    case DesktopEvent::kWorkspaceLeft: WorkspaceActivated(event.value, false); break;
    default: HandleInput(event); break;
    }
}

void BWindow::AdoptFrame(BRect frame)
{
    fTopView.ResizeTo(frame.Width(), frame.Height());
    // This frame comes from the desktop, so frameRequests is not raised as it is for a move or
    // resize that the program asks for.
    ChangeState([&] { fState.frame = frame; });
}

void BWindow::HandleInput(const DesktopEvent& event)
{
    // A tick leaves the last known modifiers and pointer position in place.
    if (event.kind != DesktopEvent::kTick) {
        gModifiers = event.modifiers;
        fPointer = event.where;
    }

    if (fMenuTracker && !fMenuTracker->IsPressOnBar(event))
        fMenuTracker->HandleEvent(event);
    else if (event.kind == DesktopEvent::kKey)
        KeyDown(static_cast<key_code>(event.value));
    else
        HandleMouse(event);

    // Deleted only here, after its HandleEvent has returned, so the tracker is not destroyed
    // during its own call.
    if (fMenuTracker && fMenuTracker->IsFinished())
        fMenuTracker.reset();
}

void BWindow::HandleMouse(const DesktopEvent& event)
{
    BView* view = fMouseCapture ? fMouseCapture : fViews.ViewAt(fTopView.ConvertFromScreen(event.where));
    if (!view)
        return;
    const BPoint where = view->ConvertFromScreen(event.where);
    // A view that has captured the mouse sees one press and one release, however many buttons join in.
    if (event.kind == DesktopEvent::kMouseDown && !fMouseCapture) {
        view->MouseDown(where);
    } else if (event.kind == DesktopEvent::kMouseMoved) {
        view->MouseMoved(where);
    } else if (event.kind == DesktopEvent::kMouseUp && event.buttons == 0) {
        // Reached only when no button is left down: with two held, releasing the first does
        // nothing. The capture is over before the hook runs.
        fMouseCapture = nullptr;
        view->MouseUp(where);
    }
}

void BWindow::KeyDown(key_code key)
{
    // Tab is used up here and does not reach the focus view. Enter goes to the default button, but
    // a focused button gets it instead.
    if (key == B_TAB)
        MoveFocus(modifiers() & B_SHIFT_KEY);
    else if (key == B_ENTER && fDefaultButton && !dynamic_cast<BButton*>(fFocus))
        fDefaultButton->KeyDown(key);
    else if (fFocus)
        fFocus->KeyDown(key);
}

void BWindow::MoveFocus(bool backward)
{
    std::vector<BView*> order = fViews.FocusOrder();
    if (order.empty())
        return;
    if (backward)
        std::reverse(order.begin(), order.end());
    const auto current = std::find(order.begin(), order.end(), fFocus);
    // Wraps around, and starts at the front when the focus is null or not in the order. With A, B,
    // C and the focus on C, Tab leads to A; backward the order is C, B, A, so from A it leads to
    // C.
    fFocus = current == order.end() || *current == order.back() ? order.front() : *std::next(current);
    fTopView.Invalidate();
}
