#pragma once

#include "platform/support/Types.h"

// The messages that a window turns into calls of its views' hooks.
constexpr uint32 B_MOUSE_DOWN = 'mDwn';
constexpr uint32 B_MOUSE_UP = 'mUp ';
constexpr uint32 B_MOUSE_MOVED = 'mMov';

// The bits of the "buttons" field of a mouse message.
constexpr int32 B_PRIMARY_MOUSE_BUTTON = 0x1;
constexpr int32 B_SECONDARY_MOUSE_BUTTON = 0x2;
constexpr int32 B_TERTIARY_MOUSE_BUTTON = 0x4;

// The bits of modifiers(). The command key is Ctrl or Alt, since many window managers keep
// Alt-drag for themselves.
constexpr uint32 B_SHIFT_KEY = 0x1;
constexpr uint32 B_COMMAND_KEY = 0x2;

// The keys that controls and menus act on. No view takes typed text.
enum key_code : int32 {
    B_TAB,
    B_SPACE,
    B_ENTER,
    B_ESCAPE,
    B_LEFT_ARROW,
    B_RIGHT_ARROW,
    B_UP_ARROW,
    B_DOWN_ARROW,
    B_HOME,
    B_END,
};

// The modifier keys that were down at the last mouse or key event that the calling window thread
// took from its queue. A busy window therefore sees the keys as they were at the click.
uint32 modifiers();
