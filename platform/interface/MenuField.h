#pragma once

#include "platform/interface/Menu.h"

#include <memory>
#include <string>

// A label and, to the right of the divider, a button that opens a menu and shows its label.
class BMenuField : public BView {
public:
    // A frame too low for the button grows downward.
    BMenuField(BRect frame, std::string_view name, std::string_view label, std::unique_ptr<BMenu> menu,
               uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);

    BMenu* Menu() const { return fMenu.get(); }
    // The distance of the button from the left edge; at first half the width.
    void SetDivider(float divider);

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void KeyDown(key_code key) override;

private:
    BRect ButtonFrame() const;
    void OpenMenu(bool byKeyboard);

    std::string fLabel;
    std::unique_ptr<BMenu> fMenu;
    float fDivider;
};
