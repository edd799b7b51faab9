#include "launcher/Lanternbar.h"

#include "launcher/PrefsVoodoo.h"
#include "launcher/SplashWindow.h"
#include "launcher/TriggerWindow.h"

std::unique_ptr<LBPrefsVoodoo> prefs;
LBWindowPointer<LBSplashWindow> about;
LBWindowPointer<LBPrefsWindow> prefswin;

Lanternbar::Lanternbar() : BApplication(kLanternbarSignature)
{
    prefs = std::make_unique<LBPrefsVoodoo>();
    auto* trigger = new LBTriggerWindow(prefs->WindowFeel(), prefs->WindowWorkspaces());
    trigger->Show();
    trigger->SetStarted();
    prefs->SetTrigPointer(trigger);
}

Lanternbar::~Lanternbar()
{
    prefs.reset();
}

void Lanternbar::AboutRequested()
{
    if (about.With([](BWindow& window) { window.Activate(); }))
        return;

    auto* window = new LBSplashWindow("", LBPrefsVoodoo::GetVersionString(), prefs->SplashPicturePath());
    about.Set(window);
    window->SetLook(B_FLOATING_WINDOW_LOOK);
    window->SetFeel(B_NORMAL_WINDOW_FEEL);
    window->SetFlags(B_ASYNCHRONOUS_CONTROLS | B_NOT_ZOOMABLE | B_NOT_RESIZABLE);
    window->SetTitle("About Lanternbar");
    window->SetSelfPointer(&about);
    window->Show();
}
