/*
 * Draws a label and a button, and opens the owned menu below the button through MenuTracker on a
 * press or a key. The pressed look follows from whether the menu is in a window, so no separate
 * flag has to be kept in step.
 */
#include "platform/interface/MenuField.h"

#include "platform/interface/ControlLook.h"
#include "platform/interface/MenuTracker.h"
#include "platform/support/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kExtraHeight = 8;
constexpr float kTextIndent = 6;
constexpr float kArrowRoom = 16;

}  // namespace

BMenuField::BMenuField(BRect frame, std::string_view name, std::string_view label,
                       std::unique_ptr<BMenu> menu, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags),
      fLabel(label),
      fMenu(std::move(menu)),
      fDivider(frame.Width() / 2)
{
    // The menu is used here at once, so it must not be null.
    fMenu->SetFont(Font());
    ResizeTo(frame.Width(), std::max(frame.Height(), LineHeight(Font()) + kExtraHeight));
}

void BMenuField::SetDivider(float divider)
{
    fDivider = divider;
    Invalidate();
}

void BMenuField::AttachedToWindow()
{
    AdoptParentColor();
}

void BMenuField::Draw(BRect /*updateRect*/)
{
    const BRect button = ButtonFrame();
    const bool enabled = fMenu->IsEnabled();
    // The label ends where the button begins, so moving the divider shares out the width between
    // them.
    DrawLabel(*this, fLabel, {0, button.top, button.left, button.bottom}, enabled);
    DrawButtonFace(*this, button,
                   {.enabled = enabled, .pressed = fMenu->Window() != nullptr, .focused = IsFocus()});
    DrawLabel(*this, fMenu->Label(),
              {button.left + kTextIndent, button.top, button.right - kArrowRoom, button.bottom}, enabled);
    DrawArrow(*this, {button.right - kArrowRoom / 2, button.Centre().y}, {0, 1}, LabelColor(*this, enabled));
}

void BMenuField::MouseDown(BPoint where)
{
    if (ButtonFrame().Contains(where))
        OpenMenu(false);
}

void BMenuField::KeyDown(key_code key)
{
    if (key == B_SPACE || key == B_ENTER || key == B_DOWN_ARROW)
        OpenMenu(true);
}

BRect BMenuField::ButtonFrame() const
{
    // The margin keeps the buttons of two fields apart when their frames touch.
    BRect button = Bounds().InsetByCopy(0, 1);
    // Drawing, hit testing and the menu's anchor all take this rounded edge, so they agree: a
    // divider at 100.5 puts the button at 101.
    button.left = RoundHalfAway(fDivider);
    return button;
}

void BMenuField::OpenMenu(bool byKeyboard)
{
    MenuTracker::OpenBelow(*fMenu, *Window(), ConvertToScreen(ButtonFrame()), byKeyboard);
    // OpenBelow returns while the menu is still open, so this redraw shows the button pressed.
    Invalidate();
}
