#pragma once

#include "platform/app/Message.h"
#include "platform/interface/Desktop.h"

// A desktop event travels through a window's queue as a message. Mouse events have the codes
// B_MOUSE_DOWN, B_MOUSE_UP and B_MOUSE_MOVED, and the field "buttons" (int32).
BMessage ToMessage(const DesktopEvent& event);

// None for a message that is no event.
std::optional<DesktopEvent> ToEvent(const BMessage& message);
