#pragma once

#include "launcher/WindowPointer.h"
#include "platform/app/Message.h"
#include "platform/interface/WindowDefs.h"

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

class LBTriggerWindow;

// The launcher's folders and settings, and the splash window of its start-up. Any thread may call the getters
// and savers; the savers change only what is in memory.
class LBPrefsVoodoo {
public:
    // Creates the folders, loads the settings and shows the splash window. Reports problems in alerts, and
    // asks the application to quit when it has no folders.
    LBPrefsVoodoo();

    // Writes the settings file, unless DiscardChanges was called.
    ~LBPrefsVoodoo();

    void DiscardChanges() { fSaveAtExit = false; }

    // Reads the settings file, or takes the defaults. Without a file this is the first run, and the
    // getting-started page opens.
    void LoadConfig();

    // Replaces the settings file. After a failure the old one is still there.
    void SyncConfig() const;

    // Both are for the main thread, and do nothing when no splash window shows.
    void UpdateSplashText(std::string_view text) const;
    void MurderSplash() const;

    void SetWinHeight(float height) { fWinHeight = height; }
    float WinHeight() const { return fWinHeight; }

    void SetTrigPointer(LBTriggerWindow* trigger) { fTrigger.Set(trigger); }
    const LBWindowPointer<LBTriggerWindow>& GetTrigPointer() const { return fTrigger; }

    // The trigger's settings take their defaults when the file lacks them.
    void GetTriggerState(bool* leftSide, bool* willExpand) const;
    void SaveTriggerState(bool leftSide, bool willExpand);
    BPoint GetTriggerLocation() const;
    void SaveTriggerLocation(BPoint location);

    // These read false when the file lacks them.
    bool GetUsingPlainFont() const;
    void SaveUsingPlainFont(bool on);
    bool GetUsingSplashScreen() const;
    void SaveUsingSplashScreen(bool on);
    bool GetWindowsFloat() const;
    void SaveWindowsFloat(bool on);
    bool GetOmniPresent() const;
    void SaveOmniPresent(bool on);
    bool GetFocusAfterOpen() const;
    void SaveFocusAfterOpen(bool on);

    std::string GetBrowserAppSignature();
    void SaveBrowserAppSignature(std::string_view signature);

    // What the settings mean for the trigger and the strip. Floating windows are on all workspaces.
    window_feel WindowFeel() const;
    uint32 WindowWorkspaces() const;

    std::string GetConfigDirectory() const { return fConfigDirectory; }
    std::string GetBookmarkDirectory() const { return fBookmarkDirectory; }
    std::string SplashPicturePath() const { return fConfigDirectory + "/lb.tif"; }
    static std::string_view GetVersionString() { return "v1.2 R5"; }

private:
    bool CreateDirectories();
    bool CanOpenConfigDirectory() const;
    BMessage ReadSettings() const;
    void OpenGettingStartedPage() const;
    void ShowSplash();
    std::string SettingsPath() const { return fConfigDirectory + "/Preferences"; }

    bool GetBool(std::string_view name, bool fallback = false) const;
    void SaveBool(std::string_view name, bool value);

    bool fSaveAtExit = false;
    BMessenger fSplash;
    LBWindowPointer<LBTriggerWindow> fTrigger;
    std::string fConfigDirectory;
    std::string fBookmarkDirectory;
    std::atomic<float> fWinHeight = 10;

    // Guards fSettings. Nothing else is locked while it is held.
    mutable std::mutex fMutex;
    BMessage fSettings;
};
