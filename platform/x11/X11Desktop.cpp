#include "platform/x11/InputEvents.h"
#include "platform/x11/X11Window.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace {

constexpr uint8 kSentEventFlag = 0x80;

// The window manager holds the pointer for a moment at each click, so a grab may need a few tries.
constexpr int kGrabAttempts = 100;
constexpr std::chrono::milliseconds kGrabPause(10);

// Reads the display's events on a thread of its own and hands each to the sink it is meant for.
class X11Desktop final : public Desktop {
public:
    explicit X11Desktop(std::unique_ptr<Connection> connection);

    std::unique_ptr<NativeWindow> CreateWindow(EventSink sink) override;
    std::unique_ptr<InputGrab> GrabInput(EventSink sink) override;
    std::unique_ptr<Canvas> CreateCanvas(BBitmap& bitmap) override;
    BRect ScreenFrame() override;
    std::optional<BRect> PanelFrame() override;

private:
    struct Grab : InputGrab {
        explicit Grab(X11Desktop& owner) : desktop(owner) {}
        ~Grab() override { desktop.Ungrab(); }
        X11Desktop& desktop;
    };

    bool TryGrab(const EventSink& sink);
    void Ungrab();

    void ReadEvents();
    void Dispatch(xcb_generic_event_t& event);
    void Deliver(xcb_window_t id, const std::optional<DesktopEvent>& event) const;
    void ButtonPressed(const xcb_button_press_event_t& event) const;
    void DesktopChanged();
    const X11Window* Find(xcb_window_t id) const;

    const std::unique_ptr<Connection> fX;
    xcb_key_symbols_t* const fKeySymbols;
    std::set<X11Window*> fWindows;
    EventSink fGrabSink;
    uint32 fCurrentDesktop = 0;
};

template <typename Event>
Event& As(xcb_generic_event_t& event)
{
    return reinterpret_cast<Event&>(event);
}

X11Desktop::X11Desktop(std::unique_ptr<Connection> connection)
    : fX(std::move(connection)), fKeySymbols(xcb_key_symbols_alloc(fX->xcb))
{
    const uint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(fX->xcb, fX->screen->root, XCB_CW_EVENT_MASK, &events);
    fCurrentDesktop = fX->CurrentDesktop();
    std::thread(&X11Desktop::ReadEvents, this).detach();
}

std::unique_ptr<NativeWindow> X11Desktop::CreateWindow(EventSink sink)
{
    return std::make_unique<X11Window>(*fX, fWindows, std::move(sink));
}

std::unique_ptr<InputGrab> X11Desktop::GrabInput(EventSink sink)
{
    for (int attempt = 0; attempt < kGrabAttempts; ++attempt) {
        if (TryGrab(sink))
            return std::make_unique<Grab>(*this);
        std::this_thread::sleep_for(kGrabPause);
    }
    return nullptr;
}

bool X11Desktop::TryGrab(const EventSink& sink)
{
    const std::lock_guard lock(fX->lock);
    if (fGrabSink)
        return false;
    constexpr uint16 kEvents =
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    const xcb_window_t root = fX->screen->root;
    const auto request =
        xcb_grab_pointer(fX->xcb, false, root, kEvents, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME);
    const Reply<xcb_grab_pointer_reply_t> reply(xcb_grab_pointer_reply(fX->xcb, request, nullptr));
    if (!reply || reply->status != XCB_GRAB_STATUS_SUCCESS)
        return false;
    // Should the keyboard be refused, the menus still work with the mouse.
    const auto keyboard =
        xcb_grab_keyboard(fX->xcb, false, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_discard_reply(fX->xcb, keyboard.sequence);
    fGrabSink = sink;
    return true;
}

void X11Desktop::Ungrab()
{
    const std::lock_guard lock(fX->lock);
    fGrabSink = nullptr;
    xcb_ungrab_pointer(fX->xcb, XCB_CURRENT_TIME);
    xcb_ungrab_keyboard(fX->xcb, XCB_CURRENT_TIME);
    xcb_flush(fX->xcb);
}

std::unique_ptr<Canvas> X11Desktop::CreateCanvas(BBitmap& bitmap)
{
    const std::lock_guard lock(fX->lock);
    return std::make_unique<CairoCanvas>(SurfaceOf(bitmap), fX->lock);
}

BRect X11Desktop::ScreenFrame()
{
    const std::lock_guard lock(fX->lock);
    const BRect atStart(0, 0, fX->screen->width_in_pixels - 1, fX->screen->height_in_pixels - 1);
    return fX->FrameOf(fX->screen->root).value_or(atStart);
}

std::optional<BRect> X11Desktop::PanelFrame()
{
    const std::lock_guard lock(fX->lock);
    for (const xcb_window_t client : fX->Property(fX->screen->root, fX->ewmh._NET_CLIENT_LIST)) {
        const std::vector<uint32> types = fX->Property(client, fX->ewmh._NET_WM_WINDOW_TYPE);
        if (std::ranges::count(types, fX->ewmh._NET_WM_WINDOW_TYPE_DOCK) > 0)
            return fX->FrameOf(client);
    }
    return std::nullopt;
}

void X11Desktop::ReadEvents()
{
    while (const Reply<xcb_generic_event_t> event{xcb_wait_for_event(fX->xcb)}) {
        const std::lock_guard lock(fX->lock);
        Dispatch(*event);
    }
    const std::lock_guard lock(fX->lock);
    const DesktopEvent disconnected{DesktopEvent::kDisconnected};
    Deliver(fX->screen->root, disconnected);
    for (const X11Window* window : fWindows)
        window->Deliver(disconnected);
}

void X11Desktop::Dispatch(xcb_generic_event_t& event)
{
    switch (event.response_type & ~kSentEventFlag) {
    case XCB_BUTTON_PRESS: ButtonPressed(As<xcb_button_press_event_t>(event)); break;
    case XCB_BUTTON_RELEASE: {
        const auto& release = As<xcb_button_release_event_t>(event);
        Deliver(release.event, TranslateButton(release, false));
        break;
    }
    case XCB_MOTION_NOTIFY: {
        const auto& motion = As<xcb_motion_notify_event_t>(event);
        Deliver(motion.event, TranslateMotion(motion));
        break;
    }
    case XCB_KEY_PRESS: {
        const auto& key = As<xcb_key_press_event_t>(event);
        Deliver(key.event, TranslateKey(key, fKeySymbols));
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto& message = As<xcb_client_message_event_t>(event);
        if (message.type == fX->ewmh.WM_PROTOCOLS && message.data.data32[0] == fX->deleteWindow)
            Deliver(message.window, DesktopEvent{DesktopEvent::kCloseRequested});
        break;
    }
    case XCB_CONFIGURE_NOTIFY:
        if (const X11Window* window = Find(As<xcb_configure_notify_event_t>(event).window))
            window->Configured();
        break;
    case XCB_PROPERTY_NOTIFY:
        if (As<xcb_property_notify_event_t>(event).atom == fX->ewmh._NET_CURRENT_DESKTOP)
            DesktopChanged();
        break;
    case XCB_MAPPING_NOTIFY:
        xcb_refresh_keyboard_mapping(fKeySymbols, &As<xcb_mapping_notify_event_t>(event));
        break;
    default: break;
    }
}

void X11Desktop::Deliver(xcb_window_t id, const std::optional<DesktopEvent>& event) const
{
    if (!event)
        return;
    if (id == fX->screen->root && fGrabSink)
        fGrabSink(*event);
    else if (const X11Window* window = Find(id))
        window->Deliver(*event);
}

void X11Desktop::ButtonPressed(const xcb_button_press_event_t& event) const
{
    if (const X11Window* window = Find(event.event))
        window->PressedWithCornerAt(BPoint(event.root_x - event.event_x, event.root_y - event.event_y));
    Deliver(event.event, TranslateButton(event, true));
}

void X11Desktop::DesktopChanged()
{
    const uint32 previous = std::exchange(fCurrentDesktop, fX->CurrentDesktop());
    if (previous == fCurrentDesktop)
        return;
    for (const X11Window* window : fWindows)
        window->DesktopChanged(previous, fCurrentDesktop);
}

const X11Window* X11Desktop::Find(xcb_window_t id) const
{
    const auto found = std::ranges::find(fWindows, id, &X11Window::Id);
    return found == fWindows.end() ? nullptr : *found;
}

}  // namespace

Desktop* ConnectToDesktop()
{
    std::unique_ptr<Connection> connection = Connection::Open();
    // Never destroyed: its thread waits for events until the process ends.
    return connection ? new X11Desktop(std::move(connection)) : nullptr;
}
