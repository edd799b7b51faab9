#pragma once

#include "platform/support/Types.h"

enum window_type {
    B_TITLED_WINDOW = 1,
};

enum window_look {
    B_TITLED_WINDOW_LOOK,
    B_FLOATING_WINDOW_LOOK,  // a tool window with a title
    B_MODAL_WINDOW_LOOK,     // a dialog
    B_BORDERED_WINDOW_LOOK,  // no title and no way to close it, as for a splash screen
    B_NO_BORDER_WINDOW_LOOK,
    B_MENU_WINDOW_LOOK,  // an open menu, which the window manager leaves alone
};

// Only such a window can be closed by the user.
constexpr bool HasTitleBar(window_look look)
{
    return look == B_TITLED_WINDOW_LOOK || look == B_FLOATING_WINDOW_LOOK || look == B_MODAL_WINDOW_LOOK;
}

enum window_feel {
    B_NORMAL_WINDOW_FEEL,
    B_FLOATING_ALL_WINDOW_FEEL,  // above the windows of every program
    B_MODAL_APP_WINDOW_FEEL,     // the program's other windows take no input while it shows
};

// Window flags. Controls are always asynchronous and the first click always counts.
constexpr uint32 B_NOT_MOVABLE = 0x01;
constexpr uint32 B_NOT_RESIZABLE = 0x02;
constexpr uint32 B_NOT_MINIMIZABLE = 0x04;
constexpr uint32 B_AVOID_FOCUS = 0x08;
constexpr uint32 B_WILL_ACCEPT_FIRST_CLICK = 0x10;
constexpr uint32 B_ASYNCHRONOUS_CONTROLS = 0x20;
constexpr uint32 B_NOT_ZOOMABLE = 0x40;

constexpr uint32 B_CURRENT_WORKSPACE = 0;
constexpr uint32 B_ALL_WORKSPACES = 0xffffffff;
