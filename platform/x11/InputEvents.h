#pragma once

#include "platform/interface/Desktop.h"

#include <xcb/xcb_keysyms.h>

// Turns X mouse and key events into ours. Each gives none for a button or a key that we do not use.
std::optional<DesktopEvent> TranslateButton(const xcb_button_press_event_t& event, bool pressed);
std::optional<DesktopEvent> TranslateKey(const xcb_key_press_event_t& event, xcb_key_symbols_t* symbols);
DesktopEvent TranslateMotion(const xcb_motion_notify_event_t& event);
