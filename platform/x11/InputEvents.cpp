/*
 * Turns X button, key and motion events into DesktopEvents. Common fills in the position, held
 * buttons and modifiers; the translators then add what the event itself changes. Events with no
 * counterpart in the tables or among the wheel buttons give nothing.
 */
#include "platform/x11/InputEvents.h"

#include <X11/keysym.h>

namespace {

// The index is compared with an event's detail, the mask with its state. X numbers the middle
// button 2 and the right one 3, hence the tertiary button before the secondary.
constexpr struct {
    xcb_button_t index;
    uint16 mask;
    int32 button;
} kButtons[] = {
    {XCB_BUTTON_INDEX_1, XCB_BUTTON_MASK_1, B_PRIMARY_MOUSE_BUTTON},
    {XCB_BUTTON_INDEX_2, XCB_BUTTON_MASK_2, B_TERTIARY_MOUSE_BUTTON},
    {XCB_BUTTON_INDEX_3, XCB_BUTTON_MASK_3, B_SECONDARY_MOUSE_BUTTON},
};
constexpr xcb_button_t kWheelUp = XCB_BUTTON_INDEX_4;
constexpr xcb_button_t kWheelDown = XCB_BUTTON_INDEX_5;

constexpr struct {
    xcb_keysym_t symbol;
    key_code key;
} kKeys[] = {
    {XK_Tab, B_TAB},         {XK_space, B_SPACE},     {XK_Return, B_ENTER},      {XK_KP_Enter, B_ENTER},
    {XK_Escape, B_ESCAPE},   {XK_Left, B_LEFT_ARROW}, {XK_Right, B_RIGHT_ARROW}, {XK_Up, B_UP_ARROW},
    {XK_Down, B_DOWN_ARROW}, {XK_Home, B_HOME},       {XK_End, B_END},
};

// The state in an X event is that from just before it.
DesktopEvent Common(DesktopEvent::Kind kind, const auto& event)
{
    DesktopEvent result{.kind = kind, .where = BPoint(event.root_x, event.root_y)};
    for (const auto& [index, mask, button] : kButtons) {
        if (event.state & mask)
            result.buttons |= button;
    }
    if (event.state & XCB_MOD_MASK_SHIFT)
        result.modifiers |= B_SHIFT_KEY;
    // Control and Mod1, usually Alt, both count as the command key, and holding both sets it once.
    if (event.state & (XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1))
        result.modifiers |= B_COMMAND_KEY;
    return result;
}

}  // namespace

std::optional<DesktopEvent> TranslateButton(const xcb_button_press_event_t& event, bool pressed)
{
    DesktopEvent result = Common(pressed ? DesktopEvent::kMouseDown : DesktopEvent::kMouseUp, event);
    for (const auto& [index, mask, button] : kButtons) {
        if (event.detail == index) {
            // As the state predates the event, the change is applied here: pressing the secondary
            // button while the primary is held reports both, and releasing it reports the primary
            // alone.
            result.buttons = pressed ? result.buttons | button : result.buttons & ~button;
            return result;
        }
    }
    // X sends a press and a release for each wheel step; counting both would scroll twice.
    if (!pressed || (event.detail != kWheelUp && event.detail != kWheelDown))
        return std::nullopt;
    result.kind = DesktopEvent::kWheel;
    // Down is 1 and up is -1, one step for each event.
    result.value = event.detail == kWheelDown ? 1 : -1;
    return result;
}

std::optional<DesktopEvent> TranslateKey(const xcb_key_press_event_t& event, xcb_key_symbols_t* symbols)
{
    // Column 0 holds the symbol without modifiers, so Shift with Tab still matches XK_Tab and the
    // shift shows only in the modifiers.
    const xcb_keysym_t pressed = xcb_key_symbols_get_keysym(symbols, event.detail, 0);
    for (const auto& [symbol, key] : kKeys) {
        if (symbol == pressed) {
            DesktopEvent result = Common(DesktopEvent::kKey, event);
            result.value = key;
            return result;
        }
    }
    return std::nullopt;
}

DesktopEvent TranslateMotion(const xcb_motion_notify_event_t& event)
{
    // Motion changes no button, so the state in the event is already current.
    return Common(DesktopEvent::kMouseMoved, event);
}
