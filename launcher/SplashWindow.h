#pragma once

#include "launcher/WindowPointer.h"
#include "platform/interface/Window.h"

class LBSplashView;

// The launcher's picture in the middle of the screen, with a status and the version: the splash window of the
// start-up, and the About window.
class LBSplashWindow : public BWindow {
public:
    // Draws a picture of its own when the file cannot be read.
    LBSplashWindow(std::string_view status, std::string_view version, const std::string& picturePath);

    // Takes the lock itself.
    void UpdateText(std::string_view status);

    // The pointer to clear when the window closes.
    void SetSelfPointer(LBWindowPointer<LBSplashWindow>* pointer) { fSelfPointer = pointer; }

    void Quit() override;

private:
    LBSplashView* fView;
    LBWindowPointer<LBSplashWindow>* fSelfPointer = nullptr;
};
