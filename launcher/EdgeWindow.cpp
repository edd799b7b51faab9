#include "launcher/EdgeWindow.h"

#include "platform/app/Application.h"

namespace {

constexpr uint32 kEdgeWindowFlags = B_NOT_MOVABLE | B_NOT_RESIZABLE | B_WILL_ACCEPT_FIRST_CLICK
                                    | B_NOT_ZOOMABLE | B_AVOID_FOCUS | B_NOT_MINIMIZABLE
                                    | B_ASYNCHRONOUS_CONTROLS;

}  // namespace

LBEdgeWindow::LBEdgeWindow(BRect frame, std::string_view title, window_feel feel, uint32 workspaces)
    : BWindow(frame, title, B_NO_BORDER_WINDOW_LOOK, feel, kEdgeWindowFlags, workspaces)
{
}

void LBEdgeWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    if (message->what == B_QUIT_REQUESTED)
        be_app->PostMessage(B_QUIT_REQUESTED);
    else
        BWindow::DispatchMessage(message, handler);
}

bool HasLaterMouseMoves(const BWindow& window)
{
    return window.MessageQueue()->FindMessage(B_MOUSE_MOVED, 1) != nullptr;
}

bool IsSecondaryClick(const BWindow& window)
{
    int32 buttons = 0;
    window.CurrentMessage()->FindInt32("buttons", &buttons);
    return buttons == B_SECONDARY_MOUSE_BUTTON;
}
