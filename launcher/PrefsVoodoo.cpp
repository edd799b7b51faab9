/*
 * Keeps the launcher's settings as fields of one BMessage and carries them between memory and a
 * file. The constructor makes the folders, loads the file and then shows the splash window if the
 * loaded settings ask for it; the destructor writes the file back. In between, getters and savers
 * work on the message under one mutex, while file access and alerts happen with the mutex
 * released. The splash window is reached through a messenger and not a pointer, since a window
 * deletes itself when it quits.
 */
#include "launcher/PrefsVoodoo.h"

#include "launcher/Alerts.h"
#include "launcher/Browser.h"
#include "launcher/SplashWindow.h"
#include "platform/app/Application.h"
#include "platform/app/Roster.h"
#include "platform/storage/Directory.h"
#include "platform/storage/File.h"
#include "platform/storage/FindDirectory.h"
#include "platform/storage/ReplacementFile.h"

#include <filesystem>
#include <optional>

namespace {

// These are the field names in the saved file. After a change to one, the value a user has saved
// is no longer found and the getter falls back.
constexpr std::string_view kLeftSide = "zat_leftside";
constexpr std::string_view kWillExpand = "zat_will_expand";
constexpr std::string_view kTriggerLocation = "zat_trigger_location";
constexpr std::string_view kUsePlainFont = "zat_use_plain_font";
constexpr std::string_view kUseSplashScreen = "zat_use_splash_screen";
constexpr std::string_view kWindowsFloat = "zat_windows_float";
constexpr std::string_view kWindowsOmnipresent = "zat_windows_omnipresent";
constexpr std::string_view kFocusAfterOpen = "zat_focus_after_open";
constexpr std::string_view kBrowserSignature = "zat_browser_signature";

constexpr std::string_view kConfigError = "Config Error";

BMessage DefaultSettings()
{
    BMessage settings;
    settings.AddBool(kLeftSide, true);
    settings.AddBool(kWillExpand, true);
    settings.AddPoint(kTriggerLocation, {0, 0});
    for (const std::string_view name :
         {kUsePlainFont, kUseSplashScreen, kWindowsFloat, kWindowsOmnipresent, kFocusAfterOpen})
        settings.AddBool(name, true);
    settings.AddString(kBrowserSignature, kNetPositiveSignature);
    return settings;
}

// Stores a value whether the field is there, is missing or has another type.
template <typename Value>
void Store(BMessage& settings, std::string_view name, Value value,
           status_t (BMessage::*replace)(std::string_view, Value),
           status_t (BMessage::*add)(std::string_view, Value))
{
    // Replace fails for a missing field as well as for one of another type. Removing the name
    // first lets the add succeed in both cases, since a message keeps one type for each name. The
    // callers hold fMutex.
    if ((settings.*replace)(name, value) != B_OK) {
        settings.RemoveName(name);
        (settings.*add)(name, value);
    }
}

// Returns to its caller, which runs on: the quit is only posted, and takes place when the
// application reads its messages. There may be no application object yet, and then just the alert
// remains.
void GiveUp(std::string_view reason)
{
    ShowAlert("Error", reason);
    if (be_app)
        be_app->PostMessage(B_QUIT_REQUESTED);
}

}  // namespace

LBPrefsVoodoo::LBPrefsVoodoo()
{
    if (!CreateDirectories())
        return;
    LoadConfig();
    if (GetUsingSplashScreen())
        ShowSplash();
    // Set last, so that without a settings directory the destructor writes nothing.
    fSaveAtExit = true;
}

LBPrefsVoodoo::~LBPrefsVoodoo()
{
    if (fSaveAtExit)
        SyncConfig();
}

// Returns false only when there is no settings directory to start from.
bool LBPrefsVoodoo::CreateDirectories()
{
    // A new Linux account may not have its settings directory yet.
    std::string settings;
    const bool found = find_directory(B_USER_SETTINGS_DIRECTORY, &settings) == B_OK;
    if (found)
        create_directory(settings);
    else
        ShowAlert("Error", "Could not find user-settings directory.");
    if (BDirectory(settings).InitCheck() != B_OK)
        GiveUp("Could not open user-settings directory.");
    if (!found)
        return false;

    // A failure from here on posts a quit but still returns true, so the constructor goes on to
    // load the settings and may show the splash before the quit is handled.
    fConfigDirectory = settings + "/Lanternbar";
    if (create_directory(fConfigDirectory) != B_OK)
        GiveUp("Could not create Lanternbar directory.");
    fBookmarkDirectory = fConfigDirectory + "/Bookmarks";
    if (create_directory(fBookmarkDirectory) != B_OK)
        GiveUp("Could not create Bookmarks directory.");
    return true;
}

bool LBPrefsVoodoo::CanOpenConfigDirectory() const
{
    if (BDirectory(fConfigDirectory).InitCheck() == B_OK)
        return true;
    ShowAlert(kConfigError, "Could not open Lanternbar directory.");
    return false;
}

void LBPrefsVoodoo::LoadConfig()
{
    const bool canOpen = CanOpenConfigDirectory();
    // The file is read before the mutex is taken, as reading can show an alert or start the
    // browser. Without the directory the message stays empty, so the trigger's two switches read
    // true and the other switches false.
    BMessage settings = canOpen ? ReadSettings() : BMessage();
    {
        // The guard ends with this block: GetBrowserAppSignature locks the same mutex, which is
        // not recursive, and would otherwise hang.
        const std::lock_guard guard(fMutex);
        fSettings = std::move(settings);
    }
    // Older files have no browser field; asking for it adds it.
    if (canOpen)
        GetBrowserAppSignature();
}

BMessage LBPrefsVoodoo::ReadSettings() const
{
    BFile file(SettingsPath(), B_READ_ONLY);
    // Only a missing file counts as a first run. A file that cannot be opened leads to both alerts
    // below, and one that cannot be read or unflattened to the second; either way the result is a
    // fresh set of defaults, not the half-filled message.
    if (file.InitCheck() == B_ENTRY_NOT_FOUND) {
        OpenGettingStartedPage();
        return DefaultSettings();
    }

    ByteBuffer bytes;
    BMessage settings;
    if (file.InitCheck() != B_OK)
        ShowAlert(kConfigError, "Could not open Lanternbar preferences file.");
    else if (file.ReadAll(bytes) == B_OK && settings.Unflatten(bytes) == B_OK)
        return settings;
    ShowAlert(kConfigError, "Could not read Lanternbar preferences from file.\nUsing default settings.");
    return DefaultSettings();
}

// Names NetPositive directly, because ReadSettings calls this before fSettings has been filled.
// Without the page nothing opens.
void LBPrefsVoodoo::OpenGettingStartedPage() const
{
    const BEntry page(fConfigDirectory + "/HTML/GettingStarted.html");
    if (page.IsFile())
        LBBrowser(kNetPositiveSignature).OpenPage(page.Path(), kLaunchFailedText);
}

void LBPrefsVoodoo::SyncConfig() const
{
    if (!CanOpenConfigDirectory())
        return;
    ByteBuffer bytes;
    {
        const std::lock_guard guard(fMutex);
        // Flattening gives a copy of the settings at one moment, so the savers need not wait for
        // the disk.
        bytes = fSettings.Flatten();
    }
    // A named pipe or a device in the file's place would hold the program at its exit until someone read
    // it, so only a file is replaced, or made where there is none.
    std::error_code error;
    // With the error code this call does not throw on a failed lookup. If the type cannot be found
    // out it is neither of the two below, and the alert is shown.
    const std::filesystem::file_type type = std::filesystem::status(SettingsPath(), error).type();
    std::optional<BReplacementFile> file;
    if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::not_found)
        file.emplace(SettingsPath());
    if (!file || file->InitCheck() != B_OK)
        ShowAlert(kConfigError, "Could not create Lanternbar preferences file.");
    else if (file->WriteExactly(bytes) != B_OK || file->Commit() != B_OK)
        ShowAlert(kConfigError, "Could not save Lanternbar preferences to file.");
}

void LBPrefsVoodoo::ShowSplash()
{
    auto* splash = new LBSplashWindow("Starting Up...", GetVersionString(), SplashPicturePath());
    fSplash = BMessenger(splash);
    splash->Show();

    // The window answers only after it has put itself on the screen. Were it to come up later than an alert
    // of the start-up, it would cover that alert's button.
    BMessage reply;
    fSplash.SendMessage(BMessage(), &reply, B_INFINITE_TIMEOUT, B_INFINITE_TIMEOUT);
}

void LBPrefsVoodoo::UpdateSplashText(std::string_view text) const
{
    WithLockedWindow<LBSplashWindow>(fSplash, [text](LBSplashWindow& splash) { splash.UpdateText(text); });
}

void LBPrefsVoodoo::MurderSplash() const
{
    WithLockedWindow<LBSplashWindow>(fSplash, [](LBSplashWindow& splash) { splash.Quit(); });
}

void LBPrefsVoodoo::GetTriggerState(bool* leftSide, bool* willExpand) const
{
    *leftSide = GetBool(kLeftSide, true);
    *willExpand = GetBool(kWillExpand, true);
}

void LBPrefsVoodoo::SaveTriggerState(bool leftSide, bool willExpand)
{
    SaveBool(kLeftSide, leftSide);
    SaveBool(kWillExpand, willExpand);
}

BPoint LBPrefsVoodoo::GetTriggerLocation() const
{
    const std::lock_guard guard(fMutex);
    BPoint location;
    fSettings.FindPoint(kTriggerLocation, &location);
    return location;
}

void LBPrefsVoodoo::SaveTriggerLocation(BPoint location)
{
    const std::lock_guard guard(fMutex);
    Store(fSettings, kTriggerLocation, location, &BMessage::ReplacePoint, &BMessage::AddPoint);
}

bool LBPrefsVoodoo::GetUsingPlainFont() const
{
    return GetBool(kUsePlainFont);
}

void LBPrefsVoodoo::SaveUsingPlainFont(bool on)
{
    SaveBool(kUsePlainFont, on);
}

bool LBPrefsVoodoo::GetUsingSplashScreen() const
{
    return GetBool(kUseSplashScreen);
}

void LBPrefsVoodoo::SaveUsingSplashScreen(bool on)
{
    SaveBool(kUseSplashScreen, on);
}

bool LBPrefsVoodoo::GetWindowsFloat() const
{
    return GetBool(kWindowsFloat);
}

void LBPrefsVoodoo::SaveWindowsFloat(bool on)
{
    SaveBool(kWindowsFloat, on);
}

bool LBPrefsVoodoo::GetOmniPresent() const
{
    return GetBool(kWindowsOmnipresent);
}

void LBPrefsVoodoo::SaveOmniPresent(bool on)
{
    SaveBool(kWindowsOmnipresent, on);
}

bool LBPrefsVoodoo::GetFocusAfterOpen() const
{
    return GetBool(kFocusAfterOpen);
}

void LBPrefsVoodoo::SaveFocusAfterOpen(bool on)
{
    SaveBool(kFocusAfterOpen, on);
}

std::string LBPrefsVoodoo::GetBrowserAppSignature()
{
    const std::lock_guard guard(fMutex);
    // The value to return is preset, and the lookup overwrites it if the field is found. Only a
    // missing field is added; one of another type is left as it is and NetPositive is returned.
    std::string signature(kNetPositiveSignature);
    if (fSettings.FindString(kBrowserSignature, &signature) == B_NAME_NOT_FOUND)
        fSettings.AddString(kBrowserSignature, signature);
    return signature;
}

void LBPrefsVoodoo::SaveBrowserAppSignature(std::string_view signature)
{
    const std::lock_guard guard(fMutex);
    Store(fSettings, kBrowserSignature, signature, &BMessage::ReplaceString, &BMessage::AddString);
}

window_feel LBPrefsVoodoo::WindowFeel() const
{
    return GetWindowsFloat() ? B_FLOATING_ALL_WINDOW_FEEL : B_NORMAL_WINDOW_FEEL;
}

uint32 LBPrefsVoodoo::WindowWorkspaces() const
{
    // Either setting alone is enough here, while WindowFeel looks only at floating. With
    // omnipresent on and floating off, the windows show on all workspaces at the normal level.
    return GetWindowsFloat() || GetOmniPresent() ? B_ALL_WORKSPACES : B_CURRENT_WORKSPACE;
}

bool LBPrefsVoodoo::GetBool(std::string_view name, bool fallback) const
{
    const std::lock_guard guard(fMutex);
    bool value = fallback;
    fSettings.FindBool(name, &value);
    return value;
}

void LBPrefsVoodoo::SaveBool(std::string_view name, bool value)
{
    const std::lock_guard guard(fMutex);
    Store(fSettings, name, value, &BMessage::ReplaceBool, &BMessage::AddBool);
}
