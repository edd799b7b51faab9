/*
 * Starts an X server and a window manager, then drives and observes them for a test. Observation
 * goes through one xcb connection: windows are found by title, and their properties, places and
 * pixels are read from the server. Mouse and keyboard input goes through xdotool processes, while
 * closing a window and switching workspaces are messages to the window manager. As these take
 * effect in other processes, the waiting methods poll until the result can be seen.
 */
#include "tests/support/VirtualDesktop.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include <xcb/xcb_icccm.h>

namespace {

// xcb_get_property counts its length in units of four bytes, so a property is read up to 4096
// bytes and cut off there.
constexpr uint32 kMaxPropertyValues = 1024;
constexpr std::string_view kPanelTitle = "Test Panel";

// xcb hands out replies from malloc that the caller must free. A null reply, meaning an error,
// passes through for the caller to test.
template <typename T>
auto Owned(T* reply)
{
    return std::unique_ptr<T, void (*)(void*)>(reply, std::free);
}

void Await(const std::string& what, const std::function<bool()>& condition)
{
    if (!Eventually(condition))
        throw std::runtime_error("waited in vain for " + what);
}

// Drops the fraction, as xdotool and the server get whole pixels: 12.7 gives "12". The cast also
// admits enums, so MouseButton::kRight gives "3".
std::string Number(auto value)
{
    return std::to_string(static_cast<int64>(value));
}

std::string Describe(BRect rect)
{
    return "(" + Number(rect.left) + ", " + Number(rect.top) + ", " + Number(rect.right) + ", "
           + Number(rect.bottom) + ")";
}

}  // namespace

VirtualDesktop::VirtualDesktop() : fConnection(nullptr, xcb_disconnect)
{
    // The server comes first: the window manager finds it through DISPLAY, and its start is
    // checked over the connection.
    StartServer();
    StartWindowManager();
}

VirtualDesktop::~VirtualDesktop()
{
    // The members go after this in reverse order: the connection, the window manager, the server,
    // and last the scratch directory.
    unsetenv("DISPLAY");
}

void VirtualDesktop::StartServer()
{
    // The server picks a free display and, once it is ready, prints its number on a line.
    const std::string size = Number(kScreen.Width() + 1) + "x" + Number(kScreen.Height() + 1) + "x24";
    // -noreset keeps the server's state when its last client leaves, and -r turns off auto-repeat,
    // so a key under HoldKey() is not pressed again and again.
    fServer = std::make_unique<BackgroundProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", size, "-noreset", "-nolisten",
                                 "tcp", "-r", "-extension", "GLX"});
    std::string display;
    Await("Xvfb", [&] {
        std::istringstream output(fServer->Output());
        // A line that ends at the end of the output has no newline yet and is passed over.
        // Otherwise the "1" of a half-written "12" could be taken for the display.
        for (std::string line; std::getline(output, line) && !output.eof();) {
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                display = ":" + line;
        }
        // Also ends the wait when the server has died, so that the error below can quote its
        // output at once.
        return !display.empty() || !fServer->IsRunning();
    });
    fConnection.reset(xcb_connect(display.c_str(), nullptr));
    // xcb_connect does not return null on failure but a connection in an error state, hence the
    // question.
    if (display.empty() || xcb_connection_has_error(fConnection.get()))
        throw std::runtime_error("cannot start Xvfb: " + fServer->Output());
    fRoot = xcb_setup_roots_iterator(xcb_get_setup(fConnection.get())).data->root;
    setenv("DISPLAY", display.c_str(), true);
}

void VirtualDesktop::StartWindowManager()
{
    fWindowManager = std::make_unique<BackgroundProcess>(std::vector<std::string>{
        "env", "XDG_CACHE_HOME=" + fScratch.Path().string(), "openbox", "--sm-disable"});
    // It is at work once it obeys. It can overlook a request that comes while it starts, until the next.
    for (const uint32 workspace : {1, 0}) {
        // The property might hold 0 without any request having been obeyed, so 1 is asked for
        // first. Going back to 0 leaves the first workspace showing.
        Await("openbox", [&] {
            // Ends the wait at once with the program's own output if it has exited.
            if (!fWindowManager->IsRunning())
                throw std::runtime_error("cannot start openbox: " + fWindowManager->Output());
            AskWindowManager(fRoot, "_NET_CURRENT_DESKTOP", workspace);
            return Values(fRoot, "_NET_CURRENT_DESKTOP") == std::vector{workspace};
        });
    }
}

std::vector<ShownWindow> VirtualDesktop::FindAll(std::string_view title) const
{
    // The window manager lists the windows that it has finished taking on; menus bypass it.
    std::vector<uint32> candidates = Values(fRoot, "_NET_CLIENT_LIST");
    // Menus are direct children of the root. A managed window normally sits inside a frame of the
    // window manager, so it is found through the list above instead.
    std::ranges::copy(Children(fRoot), std::back_inserter(candidates));
    std::vector<ShownWindow> found;
    for (const uint32 id : candidates) {
        // An id can occur in both sources, and must be reported once.
        if (Property(id, "_NET_WM_NAME") != title || std::ranges::count(found, id, &ShownWindow::id) > 0)
            continue;
        if (const std::optional<ShownWindow> window = IfShown(id))
            found.push_back(*window);
    }
    return found;
}

std::optional<ShownWindow> VirtualDesktop::Find(std::string_view title) const
{
    const std::vector<ShownWindow> all = FindAll(title);
    return all.empty() ? std::nullopt : std::optional(all.front());
}

ShownWindow VirtualDesktop::WaitFor(std::string_view title) const
{
    std::vector<ShownWindow> found;
    // Keeps the result of the successful poll; a second search could find the window gone again.
    Await("the window " + std::string(title), [&] { return !(found = FindAll(title)).empty(); });
    return found.front();
}

ShownWindow VirtualDesktop::WaitFor(std::string_view title, BRect frame) const
{
    ShownWindow window;
    // Looks the window up anew on each poll, because a ShownWindow does not follow later moves. If
    // no such window appears, the inner WaitFor throws; if it is in the wrong place, the error
    // gives the frame last seen.
    if (!Eventually([&] { return (window = WaitFor(title)).frame == frame; }))
        throw std::runtime_error(std::string(title) + " is at " + Describe(window.frame) + ", not "
                                 + Describe(frame));
    return window;
}

void VirtualDesktop::WaitUntilGone(std::string_view title) const
{
    Await("the end of the window " + std::string(title), [&] { return !Find(title); });
}

void VirtualDesktop::WaitForFocus(const ShownWindow& window) const
{
    Await("the focus", [&] { return HasFocus(window); });
}

bool VirtualDesktop::HasFocus(const ShownWindow& window) const
{
    xcb_connection_t* xcb = fConnection.get();
    const auto reply = Owned(xcb_get_input_focus_reply(xcb, xcb_get_input_focus(xcb), nullptr));
    return reply && reply->focus == window.id;
}

bool VirtualDesktop::HasState(const ShownWindow& window, std::string_view state) const
{
    // The property is a list of atoms. A window without it has an empty list and so no state.
    return std::ranges::count(Values(window.id, "_NET_WM_STATE"), Atom(state)) > 0;
}

std::optional<int32> VirtualDesktop::WorkspaceOf(const ShownWindow& window) const
{
    const std::vector<uint32> values = Values(window.id, "_NET_WM_DESKTOP");
    // The window manager marks a window on all workspaces with 0xFFFFFFFF, which the cast turns
    // into -1. A window without the property gives nullopt.
    return values.empty() ? std::nullopt : std::optional(static_cast<int32>(values.front()));
}

std::vector<rgb_color> VirtualDesktop::Pixels(BRect area) const
{
    xcb_connection_t* xcb = fConnection.get();
    // Reading from the root yields what is on the screen, whichever window drew it. The server
    // refuses an area that reaches beyond the screen, and then there is no reply.
    const auto request =
        xcb_get_image(xcb, XCB_IMAGE_FORMAT_Z_PIXMAP, fRoot, int16(area.left), int16(area.top),
                      uint16(area.Width() + 1), uint16(area.Height() + 1), ~0u);
    const auto image = Owned(xcb_get_image_reply(xcb, request, nullptr));
    if (!image)
        throw std::runtime_error(Describe(area) + " is not on the screen");
    const uint8* bytes = xcb_get_image_data(image.get());
    std::vector<rgb_color> pixels;
    // At depth 24 a pixel takes four bytes, in the order blue, green, red, unused: 30 20 10 00
    // becomes {10, 20, 30} in the same digits.
    for (int at = 0; at < xcb_get_image_data_length(image.get()); at += sizeof(uint32))
        pixels.push_back({bytes[at + 2], bytes[at + 1], bytes[at]});
    return pixels;
}

rgb_color VirtualDesktop::PixelAt(BPoint where) const
{
    // Equal edges span one pixel, so there is a first element whenever Pixels() returns.
    return Pixels({where.x, where.y, where.x, where.y}).front();
}

void VirtualDesktop::MoveMouse(BPoint to) const
{
    Xdotool({"mousemove", Number(to.x), Number(to.y)});
}

void VirtualDesktop::Click(BPoint where, MouseButton button) const
{
    // One xdotool run carries out the steps in order, so the pointer is in place before the button
    // goes down.
    Xdotool({"mousemove", Number(where.x), Number(where.y), "mousedown", Number(button), "mouseup",
             Number(button)});
}

void VirtualDesktop::Press(BPoint where, MouseButton button) const
{
    Xdotool({"mousemove", Number(where.x), Number(where.y), "mousedown", Number(button)});
}

void VirtualDesktop::Release(BPoint where, MouseButton button) const
{
    // Moves before letting go, so Press() at one point and Release() at another make a drag.
    Xdotool({"mousemove", Number(where.x), Number(where.y), "mouseup", Number(button)});
}

void VirtualDesktop::Type(const std::vector<std::string>& keys) const
{
    std::vector<std::string> arguments = {"key"};
    std::ranges::copy(keys, std::back_inserter(arguments));
    Xdotool(arguments);
}

void VirtualDesktop::HoldKey(const std::string& key) const
{
    Xdotool({"keydown", key});
}

void VirtualDesktop::ReleaseKey(const std::string& key) const
{
    Xdotool({"keyup", key});
}

void VirtualDesktop::Close(const ShownWindow& window) const
{
    // The message carries a time as its first value. This only asks: the program may take a while
    // to close the window, which WaitUntilGone() can wait for.
    AskWindowManager(window.id, "_NET_CLOSE_WINDOW", XCB_CURRENT_TIME);
}

void VirtualDesktop::Move(const ShownWindow& window, BPoint to) const
{
    Xdotool({"windowmove", Number(window.id), Number(to.x), Number(to.y)});
}

void VirtualDesktop::SwitchWorkspace(int32 workspace) const
{
    AskWindowManager(fRoot, "_NET_CURRENT_DESKTOP", workspace);
    Await("the workspace",
          [&] { return Values(fRoot, "_NET_CURRENT_DESKTOP") == std::vector{uint32(workspace)}; });
}

ShownWindow VirtualDesktop::ShowPanel(BRect frame, uint32 reservedTop) const
{
    xcb_connection_t* xcb = fConnection.get();
    const uint32 id = xcb_generate_id(xcb);
    // The window is created unmapped, and everything up to xcb_map_window describes it. The window
    // manager reads these properties when it takes the window on, so they must be set before that.
    xcb_create_window(xcb, XCB_COPY_FROM_PARENT, id, fRoot, int16(frame.left), int16(frame.top),
                      uint16(frame.Width() + 1), uint16(frame.Height() + 1), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const uint32 dock = Atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, id, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &dock);
    xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, id, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 8,
                        kPanelTitle.size(), kPanelTitle.data());
    // The property reserves space along the edges of the screen in this order: a reservedTop of 30
    // gives {0, 0, 30, 0}.
    const std::array<uint32, 4> leftRightTopBottom = {0, 0, reservedTop, 0};
    xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, id, Atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32,
                        leftRightTopBottom.size(), leftRightTopBottom.data());
    xcb_size_hints_t hints = {};
    // Marks the position as the user's choice, so that the window manager keeps it instead of
    // finding a place itself.
    xcb_icccm_size_hints_set_position(&hints, true, int16(frame.left), int16(frame.top));
    xcb_icccm_set_wm_normal_hints(xcb, id, &hints);
    xcb_map_window(xcb, id);
    // Waiting for its first reply makes xcb send the buffered map request, so no flush is needed.
    // The panel is found by the title that all panels share, so have one up at a time.
    return WaitFor(kPanelTitle, frame);
}

void VirtualDesktop::RemovePanel(const ShownWindow& panel) const
{
    // Sent, like the map request, by the queries of the wait that follows.
    xcb_destroy_window(fConnection.get(), panel.id);
    WaitUntilGone(kPanelTitle);
}

void VirtualDesktop::Xdotool(std::vector<std::string> arguments) const
{
    arguments.insert(arguments.begin(), "xdotool");
    BackgroundProcess xdotool(arguments);
    if (xdotool.Wait() != 0)
        throw std::runtime_error("xdotool failed: " + xdotool.Output());
}

uint32 VirtualDesktop::Atom(std::string_view name) const
{
    xcb_connection_t* xcb = fConnection.get();
    // The false creates an atom that does not exist yet, so a name nobody has used gives a fresh
    // number and not 0. A missing reply therefore points to the connection.
    const auto reply =
        Owned(xcb_intern_atom_reply(xcb, xcb_intern_atom(xcb, false, name.size(), name.data()), nullptr));
    if (!reply)
        throw std::runtime_error("the display is gone");
    return reply->atom;
}

std::string VirtualDesktop::Property(uint32 window, std::string_view name) const
{
    xcb_connection_t* xcb = fConnection.get();
    const auto request =
        xcb_get_property(xcb, false, window, Atom(name), XCB_ATOM_ANY, 0, kMaxPropertyValues);
    const auto reply = Owned(xcb_get_property_reply(xcb, request, nullptr));
    // A window can vanish between being listed and being asked. That gives an empty string, just
    // as a missing property does, so searches pass over it.
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<size_t>(xcb_get_property_value_length(reply.get()))};
}

std::vector<uint32> VirtualDesktop::Values(uint32 window, std::string_view name) const
{
    const std::string bytes = Property(window, name);
    std::vector<uint32> values(bytes.size() / sizeof(uint32));
    // Copies bytes, as the string need not be aligned for uint32. Bytes beyond the last whole
    // value are dropped: 10 bytes give 2 values.
    std::copy_n(bytes.data(), values.size() * sizeof(uint32), reinterpret_cast<char*>(values.data()));
    return values;
}

std::vector<uint32> VirtualDesktop::Children(uint32 window) const
{
    xcb_connection_t* xcb = fConnection.get();
    const auto tree = Owned(xcb_query_tree_reply(xcb, xcb_query_tree(xcb, window), nullptr));
    if (!tree)
        return {};
    const uint32* first = xcb_query_tree_children(tree.get());
    // The ids lie inside the reply, which is freed on return, so they are copied out.
    return {first, first + tree->children_len};
}

std::optional<ShownWindow> VirtualDesktop::IfShown(uint32 window) const
{
    xcb_connection_t* xcb = fConnection.get();
    const auto state =
        Owned(xcb_get_window_attributes_reply(xcb, xcb_get_window_attributes(xcb, window), nullptr));
    const auto size = Owned(xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, window), nullptr));
    // The geometry gives a position relative to the parent, which may be the window manager's
    // frame. Translating the corner (0, 0) to the root gives the place on the screen.
    const auto corner = Owned(
        xcb_translate_coordinates_reply(xcb, xcb_translate_coordinates(xcb, window, fRoot, 0, 0), nullptr));
    // Viewable means that the window and all its ancestors are mapped. Missing replies mean that
    // it went away during the questions.
    if (!state || !size || !corner || state->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    // The inclusive edges take one off: a window 100 wide whose corner is at x = 50 spans 50 to
    // 149.
    const BRect bounds(0, 0, size->width - 1, size->height - 1);
    return ShownWindow{window, bounds.OffsetByCopy(BPoint(corner->dst_x, corner->dst_y))};
}

void VirtualDesktop::AskWindowManager(uint32 window, std::string_view request, uint32 value) const
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(request);
    event.data.data32[0] = value;
    // The event goes to the root, where the window manager listens with these masks; event.window
    // names the window concerned.
    xcb_send_event(fConnection.get(), false, fRoot,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    // No reply is awaited here, so without the flush the request could stay in xcb's buffer.
    xcb_flush(fConnection.get());
}
