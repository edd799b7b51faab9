#pragma once

#include "launcher/WindowPointer.h"
#include "platform/app/Application.h"

#include <memory>
#include <string_view>

class LBPrefsVoodoo;
class LBPrefsWindow;
class LBSplashWindow;

constexpr std::string_view kLanternbarSignature = "application/x-vnd.ZAT-OrvaleLanternbar";

// The settings store. It is there before the trigger and the strip, and after them.
extern std::unique_ptr<LBPrefsVoodoo> prefs;

// The About window and the preferences window, while they are open.
extern LBWindowPointer<LBSplashWindow> about;
extern LBWindowPointer<LBPrefsWindow> prefswin;

// The launcher. Its constructor runs the whole start-up; a failure on the way posts a request to quit, which
// Run then handles.
class Lanternbar : public BApplication {
public:
    Lanternbar();

    // Writes the settings, which by now hold what the closing windows have put there.
    ~Lanternbar() override;

    void AboutRequested() override;
};
