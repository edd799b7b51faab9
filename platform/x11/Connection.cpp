/*
 * Opens the X connection, gathers the screen, visual and atoms that other code needs, and wraps
 * common queries. Each query waits for its reply, which Reply frees, and turns a failed request
 * into an empty or zero result.
 */
#include "platform/x11/Connection.h"

namespace {

// Counted in 32-bit units, so at most 16384 bytes are fetched and a longer property is cut off.
constexpr uint32 kMaxPropertyValues = 4096;

xcb_visualtype_t* RootVisual(const xcb_screen_t* screen)
{
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem > 0; xcb_depth_next(&depth)) {
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem > 0;
             xcb_visualtype_next(&visual)) {
            if (visual.data->visual_id == screen->root_visual)
                return visual.data;
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<Connection> Connection::Open()
{
    auto x = std::make_unique<Connection>();
    x->xcb = xcb_connect(nullptr, &x->screenNumber);
    // xcb_connect returns an object even on failure, so the error is asked for separately and the
    // object still has to be disconnected. The atoms are requested only on a working connection.
    if (xcb_connection_has_error(x->xcb)
        || !xcb_ewmh_init_atoms_replies(&x->ewmh, xcb_ewmh_init_atoms(x->xcb, &x->ewmh), nullptr)) {
        xcb_disconnect(x->xcb);
        return nullptr;
    }
    // The screen list is filled in by the EWMH initialisation above, so it cannot be read earlier.
    x->screen = x->ewmh.screens[x->screenNumber];
    x->visual = RootVisual(x->screen);
    x->deleteWindow = x->Atom("WM_DELETE_WINDOW");
    x->motifHints = x->Atom("_MOTIF_WM_HINTS");
    return x;
}

xcb_atom_t Connection::Atom(std::string_view name) const
{
    // Passing false for only_if_exists makes the server create an atom that does not exist yet.
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(xcb, xcb_intern_atom(xcb, false, name.size(), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<uint32> Connection::Property(xcb_window_t window, xcb_atom_t property) const
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        xcb, xcb_get_property(xcb, false, window, property, XCB_ATOM_ANY, 0, kMaxPropertyValues), nullptr));
    // A property that is not set has format 0; 8-bit and 16-bit data would be misread as uint32.
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32*>(xcb_get_property_value(reply.get()));
    return {values, values + reply->value_len};
}

std::optional<BRect> Connection::FrameOf(xcb_window_t window) const
{
    // Both requests are sent before either reply is awaited, which saves a round trip.
    const auto sizeRequest = xcb_get_geometry(xcb, window);
    const auto cornerRequest = xcb_translate_coordinates(xcb, window, screen->root, 0, 0);
    const Reply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(xcb, sizeRequest, nullptr));
    const Reply<xcb_translate_coordinates_reply_t> corner(
        xcb_translate_coordinates_reply(xcb, cornerRequest, nullptr));
    if (!size || !corner)
        return std::nullopt;
    // The right and bottom edges are inclusive: a 100 by 50 window at (10, 20) gives 10 to 109 and
    // 20 to 69.
    return BRect(0, 0, size->width - 1, size->height - 1).OffsetByCopy(BPoint(corner->dst_x, corner->dst_y));
}

uint32 Connection::CurrentDesktop() const
{
    const std::vector<uint32> desktop = Property(screen->root, ewmh._NET_CURRENT_DESKTOP);
    return desktop.empty() ? 0 : desktop.front();
}
