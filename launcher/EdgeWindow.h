#pragma once

#include "platform/interface/Window.h"

// The trigger's width, as the difference of its edges.
constexpr float kTriggerWidth = 10;

// What the trigger and the strip share: they have no border, take no focus, and last as long as the launcher.
class LBEdgeWindow : public BWindow {
protected:
    LBEdgeWindow(BRect frame, std::string_view title, window_feel feel, uint32 workspaces);

    // Neither is of use without the other, so a request to close one ends the launcher.
    void DispatchMessage(BMessage* message, BHandler* handler) override;
};

// Whether the window's queue holds so many mouse moves that a drag can leave its work to a later one.
bool HasLaterMouseMoves(const BWindow& window);

// Whether the mouse message that the window is handling has the right button down, and no other.
bool IsSecondaryClick(const BWindow& window);
