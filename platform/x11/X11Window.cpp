#include "platform/x11/X11Window.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <utility>

#include <cairo-xcb.h>
#include <unistd.h>
#include <xcb/xcb_icccm.h>

namespace {

constexpr uint32 kAllDesktops = 0xFFFFFFFF;

// _MOTIF_WM_HINTS, the only common way to drop a window's frame or some of its buttons.
constexpr uint32 kMotifHasFunctionsAndDecorations = 0x3;
constexpr uint32 kMotifResize = 0x02;
constexpr uint32 kMotifMove = 0x04;
constexpr uint32 kMotifMinimize = 0x08;
constexpr uint32 kMotifMaximize = 0x10;
constexpr uint32 kMotifClose = 0x20;
constexpr uint32 kMotifAllDecorations = 0x1;
constexpr uint32 kMotifBorder = 0x2;

// A rectangle in the units of the protocol.
struct Area {
    explicit Area(BRect rect)
        : x(Limit(rect.left, kMin)),
          y(Limit(rect.top, kMin)),
          width(Limit(rect.Width() + 1, 1)),
          height(Limit(rect.Height() + 1, 1))
    {
    }

    static constexpr float kMin = std::numeric_limits<int16>::min();
    static constexpr float kMax = std::numeric_limits<int16>::max();
    static int16 Limit(float value, float low)
    {
        return static_cast<int16>(std::min(std::max(low, value), kMax));
    }

    int16 x, y, width, height;
};

xcb_atom_t TypeOf(window_look look, const xcb_ewmh_connection_t& ewmh)
{
    switch (look) {
    case B_FLOATING_WINDOW_LOOK: return ewmh._NET_WM_WINDOW_TYPE_UTILITY;
    case B_MODAL_WINDOW_LOOK: return ewmh._NET_WM_WINDOW_TYPE_DIALOG;
    case B_MENU_WINDOW_LOOK: return ewmh._NET_WM_WINDOW_TYPE_POPUP_MENU;
    default: return ewmh._NET_WM_WINDOW_TYPE_NORMAL;
    }
}

uint32 MotifFunctions(const WindowState& state)
{
    const auto unless = [&](uint32 flag, uint32 function) { return state.flags & flag ? 0 : function; };
    return unless(B_NOT_RESIZABLE, kMotifResize) | unless(B_NOT_MOVABLE, kMotifMove)
           | unless(B_NOT_MINIMIZABLE, kMotifMinimize) | unless(B_NOT_ZOOMABLE, kMotifMaximize)
           | (HasTitleBar(state.look) ? kMotifClose : 0);
}

}  // namespace

X11Window::X11Window(Connection& x, std::set<X11Window*>& all, EventSink sink)
    : fX(x), fAll(all), fSink(std::move(sink))
{
    const std::lock_guard lock(fX.lock);
    fAll.insert(this);
}

X11Window::~X11Window()
{
    const std::lock_guard lock(fX.lock);
    Destroy();
    fAll.erase(this);
}

bool X11Window::Apply(const WindowState& state)
{
    const std::lock_guard lock(fX.lock);
    const WindowState old = std::exchange(fState, state);
    if (!state.visible || state.look != old.look || state.flags != old.flags || state.title != old.title)
        Destroy();
    if (!state.visible)
        return false;
    if (fId == XCB_WINDOW_NONE) {
        Create();
        return true;
    }

    if (state.frameRequests != old.frameRequests)
        RequestFrame();
    if (state.feel != old.feel)
        RequestState(fX.ewmh._NET_WM_STATE_ABOVE, state.feel != B_NORMAL_WINDOW_FEEL);
    if (state.workspaces != old.workspaces) {
        RequestState(fX.ewmh._NET_WM_STATE_STICKY, state.workspaces == B_ALL_WORKSPACES);
        xcb_ewmh_request_change_wm_desktop(&fX.ewmh, fX.screenNumber, fId, WantedDesktop(),
                                           XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    }
    const bool resized =
        state.frame.Width() != old.frame.Width() || state.frame.Height() != old.frame.Height();
    if (resized)
        CreateCanvas();
    else
        xcb_flush(fX.xcb);
    return resized;
}

void X11Window::Present(BRect area)
{
    const std::lock_guard lock(fX.lock);
    fCanvas->Flush();
    // The server may have taken a copy of the pixmap, so it is named again after each change.
    xcb_change_window_attributes(fX.xcb, fId, XCB_CW_BACK_PIXMAP, &fPixmap);
    const Area changed(area);
    xcb_clear_area(fX.xcb, false, fId, changed.x, changed.y, changed.width, changed.height);
    if (!std::exchange(fMapped, true))
        xcb_map_window(fX.xcb, fId);
    xcb_flush(fX.xcb);
}

void X11Window::Activate()
{
    const std::lock_guard lock(fX.lock);
    if (!fMapped)
        return;
    if (fState.flags & B_AVOID_FOCUS) {
        const uint32 mode = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(fX.xcb, fId, XCB_CONFIG_WINDOW_STACK_MODE, &mode);
    } else {
        // This source says that the user asked for it, which is always so here.
        xcb_ewmh_request_change_active_window(&fX.ewmh, fX.screenNumber, fId,
                                              XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME,
                                              XCB_WINDOW_NONE);
    }
    xcb_flush(fX.xcb);
}

void X11Window::Configured() const
{
    // A window that only the program moves would hear late echoes of its own requests here.
    if (fState.flags & B_NOT_MOVABLE)
        return;
    if (const std::optional<BRect> frame = fX.FrameOf(fId))
        fSink({.kind = DesktopEvent::kFrameChanged, .frame = *frame});
}

void X11Window::PressedWithCornerAt(BPoint corner) const
{
    // The window manager may have put even such a window elsewhere, say beside a panel.
    const BPoint error = corner - fState.frame.LeftTop();
    if (error != BPoint())
        fSink({.kind = DesktopEvent::kFrameChanged, .frame = fState.frame.OffsetByCopy(error)});
}

void X11Window::DesktopChanged(uint32 from, uint32 to) const
{
    const bool everywhere = fState.workspaces == B_ALL_WORKSPACES;
    const std::vector<uint32> own =
        fMapped ? fX.Property(fId, fX.ewmh._NET_WM_DESKTOP) : std::vector<uint32>();
    if (everywhere || own == std::vector{from})
        fSink({DesktopEvent::kWorkspaceLeft, static_cast<int32>(from)});
    if (everywhere || own == std::vector{to})
        fSink({DesktopEvent::kWorkspaceEntered, static_cast<int32>(to)});
}

void X11Window::Create()
{
    const bool isMenu = fState.look == B_MENU_WINDOW_LOOK;
    constexpr uint32 kEvents = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE
                               | XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_KEY_PRESS
                               | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    const std::array<uint32, 2> attributes = {isMenu, isMenu ? 0 : kEvents};
    const Area area(fState.frame);
    fId = xcb_generate_id(fX.xcb);
    xcb_create_window(fX.xcb, XCB_COPY_FROM_PARENT, fId, fX.screen->root, area.x, area.y, area.width,
                      area.height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, attributes.data());
    SetNames();
    SetSizeHints();
    SetLookHints();
    SetStateHints();
    CreateCanvas();
}

void X11Window::Destroy()
{
    if (fId == XCB_WINDOW_NONE)
        return;
    DestroyCanvas();
    xcb_destroy_window(fX.xcb, std::exchange(fId, XCB_WINDOW_NONE));
    fMapped = false;
    xcb_flush(fX.xcb);
}

void X11Window::CreateCanvas()
{
    DestroyCanvas();
    const Area area(fState.frame);
    fPixmap = xcb_generate_id(fX.xcb);
    xcb_create_pixmap(fX.xcb, fX.screen->root_depth, fPixmap, fId, area.width, area.height);
    fCanvas = std::make_unique<CairoCanvas>(
        CairoSurface(cairo_xcb_surface_create(fX.xcb, fPixmap, fX.visual, area.width, area.height)), fX.lock);
}

void X11Window::DestroyCanvas()
{
    if (!fCanvas)
        return;
    fCanvas.reset();
    xcb_free_pixmap(fX.xcb, fPixmap);
}

void X11Window::SetNames()
{
    const std::string& title = fState.title;
    xcb_ewmh_set_wm_name(&fX.ewmh, fId, title.size(), title.data());
    xcb_icccm_set_wm_name(fX.xcb, fId, XCB_ATOM_STRING, 8, title.size(), title.data());
    const std::string program = std::string(program_invocation_short_name) + '\0';
    const std::string instanceAndClass = program + program;
    xcb_icccm_set_wm_class(fX.xcb, fId, instanceAndClass.size(), instanceAndClass.data());
    xcb_ewmh_set_wm_pid(&fX.ewmh, fId, getpid());
}

void X11Window::SetSizeHints()
{
    const Area area(fState.frame);
    xcb_size_hints_t hints = {};
    xcb_icccm_size_hints_set_position(&hints, true, area.x, area.y);
    // Our frames are those of the content, wherever the title bar goes.
    xcb_icccm_size_hints_set_win_gravity(&hints, XCB_GRAVITY_STATIC);
    if (fState.flags & B_NOT_RESIZABLE) {
        xcb_icccm_size_hints_set_min_size(&hints, area.width, area.height);
        xcb_icccm_size_hints_set_max_size(&hints, area.width, area.height);
    }
    xcb_icccm_set_wm_normal_hints(fX.xcb, fId, &hints);
}

void X11Window::SetLookHints()
{
    xcb_atom_t type = TypeOf(fState.look, fX.ewmh);
    xcb_ewmh_set_wm_window_type(&fX.ewmh, fId, 1, &type);

    const uint32 border = fState.look == B_BORDERED_WINDOW_LOOK ? kMotifBorder : 0;
    const std::array<uint32, 5> motif = {kMotifHasFunctionsAndDecorations, MotifFunctions(fState),
                                         HasTitleBar(fState.look) ? kMotifAllDecorations : border};
    xcb_change_property(fX.xcb, XCB_PROP_MODE_REPLACE, fId, fX.motifHints, fX.motifHints, 32, motif.size(),
                        motif.data());

    xcb_icccm_wm_hints_t hints = {};
    xcb_icccm_wm_hints_set_input(&hints, !(fState.flags & B_AVOID_FOCUS));
    xcb_icccm_set_wm_hints(fX.xcb, fId, &hints);
    xcb_icccm_set_wm_protocols(fX.xcb, fId, fX.ewmh.WM_PROTOCOLS, 1, &fX.deleteWindow);
}

void X11Window::SetStateHints()
{
    std::vector<xcb_atom_t> states;
    // A modal window goes above too, or a floating window of the program could cover it.
    if (fState.feel != B_NORMAL_WINDOW_FEEL)
        states.push_back(fX.ewmh._NET_WM_STATE_ABOVE);
    if (!HasTitleBar(fState.look)) {
        states.push_back(fX.ewmh._NET_WM_STATE_SKIP_TASKBAR);
        states.push_back(fX.ewmh._NET_WM_STATE_SKIP_PAGER);
    }
    if (fState.workspaces == B_ALL_WORKSPACES) {
        states.push_back(fX.ewmh._NET_WM_STATE_STICKY);
        xcb_ewmh_set_wm_desktop(&fX.ewmh, fId, kAllDesktops);
    }
    xcb_ewmh_set_wm_state(&fX.ewmh, fId, states.size(), states.data());
}

void X11Window::RequestFrame()
{
    SetSizeHints();
    const Area area(fState.frame);
    const std::array<int32, 4> values = {area.x, area.y, area.width, area.height};
    xcb_configure_window(fX.xcb, fId,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                             | XCB_CONFIG_WINDOW_HEIGHT,
                         values.data());
}

void X11Window::RequestState(xcb_atom_t state, bool on)
{
    xcb_ewmh_request_change_wm_state(&fX.ewmh, fX.screenNumber, fId,
                                     on ? XCB_EWMH_WM_STATE_ADD : XCB_EWMH_WM_STATE_REMOVE, state,
                                     XCB_ATOM_NONE, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
}

uint32 X11Window::WantedDesktop() const
{
    return fState.workspaces == B_ALL_WORKSPACES ? kAllDesktops : fX.CurrentDesktop();
}
