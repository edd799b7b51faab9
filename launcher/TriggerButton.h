#pragma once

#include "platform/interface/Button.h"
#include "platform/interface/PopUpMenu.h"

#include <atomic>

class LBTriggerWindow;

// The trigger's face. A click expands or contracts the strip, a right click opens the launcher's pop-up menu,
// and a drag with the command key moves the trigger along an edge or over to the other one.
class LBTriggerButton : public BButton {
public:
    // Values of the window index, which is a position in the pop-up menu.
    static constexpr int32 kNoWindow = -1;
    static constexpr int32 kFirstWindowItem = 5;

    explicit LBTriggerButton(BRect frame);

    // Saves the side and whether the strip is expanded.
    ~LBTriggerButton() override;

    // The strip's thread reads these two without the lock.
    bool IsLeftSide() const { return fLeftSide; }
    int32 WindowIndex() const { return fWindowIndex; }

    void SetWindowIndex(int32 index) { fWindowIndex = index; }

    // Whether the strip is contracted, so that the next click expands it.
    bool WillExpand() const { return fWillExpand; }
    void SetWillExpand(bool willExpand);

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where) override;
    void MouseUp(BPoint where) override;

private:
    LBTriggerWindow& Trigger() const;
    void ListBrowserWindows();
    void StartDrag(BPoint where);
    void FollowPointer();

    BPopUpMenu fPopUp;
    bool fWillExpand = true;
    std::atomic<bool> fLeftSide = true;
    std::atomic<int32> fWindowIndex = kNoWindow;
    bool fDragging = false;
    BPoint fAnchor;  // where the drag took hold of the button
};
