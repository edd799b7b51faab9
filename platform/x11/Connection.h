#pragma once

#include "platform/interface/Geometry.h"
#include "platform/support/Types.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include <xcb/xcb_ewmh.h>

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The link to the X server, and the questions that more than one class asks it.
struct Connection {
    // Null when there is no display.
    static std::unique_ptr<Connection> Open();

    xcb_atom_t Atom(std::string_view name) const;
    // The values of a 32-bit property; empty when the window or the property is not there.
    std::vector<uint32> Property(xcb_window_t window, xcb_atom_t property) const;
    // Where the window is on the screen; none when it is gone.
    std::optional<BRect> FrameOf(xcb_window_t window) const;
    uint32 CurrentDesktop() const;

    xcb_connection_t* xcb = nullptr;
    int screenNumber = 0;
    xcb_screen_t* screen = nullptr;
    xcb_visualtype_t* visual = nullptr;
    xcb_ewmh_connection_t ewmh = {};
    xcb_atom_t deleteWindow = XCB_ATOM_NONE;
    xcb_atom_t motifHints = XCB_ATOM_NONE;

    // Held for all use of Cairo and of the module's own state, and while a sink runs.
    std::recursive_mutex lock;
};
