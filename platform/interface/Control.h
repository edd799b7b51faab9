#pragma once

#include "platform/app/Invoker.h"
#include "platform/interface/View.h"

#include <string>

constexpr int32 B_CONTROL_OFF = 0;
constexpr int32 B_CONTROL_ON = 1;

// A labelled view that sends its message when it is clicked, or when Space is pressed while it has
// the focus. Without a target of its own it takes its window when it is attached.
class BControl : public BView, public BInvoker {
public:
    const std::string& Label() const { return fLabel; }
    int32 Value() const { return fValue; }
    void SetValue(int32 value);
    bool IsEnabled() const { return fEnabled; }
    void SetEnabled(bool enabled);

    bool AcceptsFocus() const override;
    void AttachedToWindow() override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where) override;
    void MouseUp(BPoint where) override;
    void KeyDown(key_code key) override;

protected:
    BControl(BRect frame, std::string_view name, std::string_view label, BMessage message,
             uint32 resizingMode, uint32 flags);

    // True while a mouse button that went down on the control is held over it.
    bool IsPressed() const { return fPressed; }
    virtual void SetPressed(bool pressed);
    // The user has operated the control.
    virtual void Click();

private:
    std::string fLabel;
    int32 fValue = B_CONTROL_OFF;
    bool fEnabled = true;
    bool fTracking = false;
    bool fPressed = false;
};
