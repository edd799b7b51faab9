/*
 * Packs a desktop event into a message and unpacks it again. ToMessage writes the same fields for
 * every kind, and ToEvent reads them by the same names, so the two must change together. The kind
 * has a field of its own because all events but the three mouse ones share one code.
 */
#include "platform/interface/EventMessage.h"

namespace {

constexpr uint32 kOtherEvent = 'wEvt';

uint32 CodeOf(DesktopEvent::Kind kind)
{
    switch (kind) {
    case DesktopEvent::kMouseDown: return B_MOUSE_DOWN;
    case DesktopEvent::kMouseUp: return B_MOUSE_UP;
    case DesktopEvent::kMouseMoved: return B_MOUSE_MOVED;
    default: return kOtherEvent;
    }
}

}  // namespace

BMessage ToMessage(const DesktopEvent& event)
{
    BMessage message(CodeOf(event.kind));
    message.AddInt32("event", event.kind);
    message.AddInt32("value", event.value);
    message.AddPoint("screen_where", event.where);
    message.AddInt32("buttons", event.buttons);
    // The cast back in ToEvent restores all 32 bits.
    message.AddInt32("modifiers", static_cast<int32>(event.modifiers));
    message.AddPoint("left_top", event.frame.LeftTop());
    message.AddPoint("right_bottom", {event.frame.right, event.frame.bottom});
    return message;
}

std::optional<DesktopEvent> ToEvent(const BMessage& message)
{
    int32 kind = 0;
    // Code and kind must agree: B_MOUSE_DOWN with the kind kMouseUp is refused.
    if (message.FindInt32("event", &kind) != B_OK || message.what != CodeOf(DesktopEvent::Kind{kind}))
        return std::nullopt;

    DesktopEvent event{DesktopEvent::Kind{kind}};
    int32 modifierKeys = 0;
    BPoint leftTop;
    BPoint rightBottom;
    // These results are not checked, so a missing field does not make ToEvent refuse the message.
    message.FindInt32("value", &event.value);
    message.FindPoint("screen_where", &event.where);
    message.FindInt32("buttons", &event.buttons);
    message.FindInt32("modifiers", &modifierKeys);
    message.FindPoint("left_top", &leftTop);
    message.FindPoint("right_bottom", &rightBottom);
    event.modifiers = static_cast<uint32>(modifierKeys);
    event.frame = {leftTop.x, leftTop.y, rightBottom.x, rightBottom.y};
    return event;
}
