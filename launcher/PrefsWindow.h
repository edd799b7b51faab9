#pragma once

#include "launcher/WindowPointer.h"
#include "platform/interface/Window.h"

class BCheckBox;
class BMenu;

// The preferences panel. What the user chooses takes effect when it closes.
class LBPrefsWindow : public BWindow {
public:
    LBPrefsWindow();

    // The pointer to clear when the window closes.
    void SetSelfPointer(LBWindowPointer<LBPrefsWindow>* pointer) { fSelfPointer = pointer; }

    void MessageReceived(BMessage* message) override;

    // Saves and applies the settings.
    void Quit() override;

private:
    // Each builds a part of the panel and returns its frame.
    BRect AddGeneralBox(BView& panel);
    BRect AddMenusBox(BView& panel, BRect general);
    BRect AddBrowserBox(BView& panel, BRect menus);

    // Floating windows are on all workspaces, so that is no longer a choice.
    void FollowFloatBox();

    LBWindowPointer<LBPrefsWindow>* fSelfPointer = nullptr;
    BCheckBox* fSplashBox = nullptr;
    BCheckBox* fOmnipresentBox = nullptr;
    BCheckBox* fFloatBox = nullptr;
    BCheckBox* fFocusBox = nullptr;
    BCheckBox* fPlainFontBox = nullptr;
    BMenu* fBrowserMenu = nullptr;
};
