/*
 * Asks the desktop afresh on each call, falls back to a default rectangle, and sorts the panel to
 * an edge or corner by its width and centre.
 */
#include "platform/interface/Screen.h"

#include "platform/interface/Desktop.h"

BRect BScreen::Frame() const
{
    Desktop* desktop = Desktop::Get();
    return desktop ? desktop->ScreenFrame() : BRect();
}

BRect BDeskbar::Frame() const
{
    Desktop* desktop = Desktop::Get();
    return desktop ? desktop->PanelFrame().value_or(BRect()) : BRect();
}

deskbar_location BDeskbar::Location() const
{
    const BRect screen = BScreen().Frame();
    const BRect panel = Frame();
    const bool top = panel.Centre().y <= screen.Centre().y;
    // On a screen 1023 wide, a panel counts as an edge from just above 511.5.
    if (!panel.IsValid() || panel.Width() > screen.Width() / 2)
        return top ? B_DESKBAR_TOP : B_DESKBAR_BOTTOM;
    if (panel.Centre().x < screen.Centre().x)
        return top ? B_DESKBAR_LEFT_TOP : B_DESKBAR_LEFT_BOTTOM;
    return top ? B_DESKBAR_RIGHT_TOP : B_DESKBAR_RIGHT_BOTTOM;
}
