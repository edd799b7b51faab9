/*
 * Runs the launcher's settings store against a temporary settings directory, and checks the
 * alerts, the stored file and what the browser was asked to open. A LauncherFolder has to exist
 * before the store is made, since it sets the environment variable that leads there. AlertsOfRun
 * then builds the store, lets the test use it and destroys it. The tests read the Preferences file
 * after that, when the run has saved its changes.
 */
#include "launcher/PrefsVoodoo.h"
#include "platform/app/Roster.h"
#include "tests/launcher/LauncherFolder.h"
#include "tests/support/BrowserDouble.h"

#include <csignal>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Makes the settings store as a run of the launcher does, and returns its alerts, which here go to standard
// error.
std::string AlertsOfRun(const std::function<void(LBPrefsVoodoo&)>& use = [](LBPrefsVoodoo&) {})
{
    testing::internal::CaptureStderr();
    {
        // The inner scope destroys the store before the captured text is fetched. Saving can fail
        // as late as in the destructor, and that alert has to be in the result too.
        LBPrefsVoodoo settings;
        settings.MurderSplash();
        use(settings);
    }
    return testing::internal::GetCapturedStderr();
}

TEST(Settings, OnlyTheFirstRunOpensTheGettingStartedPage)
{
    const LauncherFolder folder;
    const BrowserDouble browser;
    folder.Write("HTML/GettingStarted.html", "");
    EXPECT_EQ(AlertsOfRun(), "");
    // The second run finds the folder that the first one left, so it must not open the page again.
    EXPECT_EQ(AlertsOfRun(), "");

    BMessage last(kOpenAddress);
    BMessage reply;
    last.AddString(kUrlField, "end");
    // Sending waits for the browser's reply. The address "end" closes the list of reports: a page
    // opened by the second run would stand between the first page and "end".
    BMessenger(kNetPositiveSignature).SendMessage(last, &reply, B_INFINITE_TIMEOUT, B_INFINITE_TIMEOUT);
    EXPECT_TRUE(browser.HasReported("ready\nbrowser opens file://" + folder / "HTML/GettingStarted.html"
                                    + "\nbrowser opens end"));
}

TEST(Settings, ANewAccountGetsItsFoldersAndTheDefaults)
{
    const LauncherFolder folder;
    EXPECT_EQ(AlertsOfRun([](LBPrefsVoodoo& settings) {
                  EXPECT_EQ(settings.WinHeight(), 10);
                  settings.SetWinHeight(20);  // is not stored
              }),
              "");

    BMessage expected;
    expected.AddBool("zat_leftside", true);
    expected.AddBool("zat_will_expand", true);
    expected.AddPoint("zat_trigger_location", {0, 0});
    for (const char* name : {"zat_use_plain_font", "zat_use_splash_screen", "zat_windows_float",
                             "zat_windows_omnipresent", "zat_focus_after_open"})
        expected.AddBool(name, true);
    expected.AddString("zat_browser_signature", "application/x-vnd.Be-NPOS");
    EXPECT_EQ(folder.ReadSettings(), expected);
    EXPECT_TRUE(fs::is_directory(folder / "Bookmarks"));
}

TEST(Settings, SaversAddFieldsThatAreMissingOrOfAnotherType)
{
    const LauncherFolder folder;
    // Both kinds of unusable field are in this file: the floating flag is there as a string, and
    // the others aren't there at all.
    BMessage sparse;
    sparse.AddString("zat_windows_float", "no bool");
    folder.WriteSettings(sparse);

    EXPECT_EQ(AlertsOfRun([](LBPrefsVoodoo& settings) {
                  bool leftSide = false;
                  bool willExpand = false;
                  settings.GetTriggerState(&leftSide, &willExpand);
                  EXPECT_TRUE(leftSide && willExpand);
                  // An existing file without this field gives false, although the file of a new
                  // account stores true. The trigger state above falls back on true in both parts.
                  EXPECT_FALSE(settings.GetOmniPresent());
                  settings.SaveWindowsFloat(true);
                  settings.SaveTriggerLocation({0, 70});
                  // Floating alone puts the windows on all workspaces.
                  EXPECT_EQ(settings.WindowWorkspaces(), B_ALL_WORKSPACES);
              }),
              "");

    // Fields that were only read, such as the trigger state, aren't added. The bool takes the
    // place of the string under the same name, and the browser's signature is stored without a
    // call for it here.
    BMessage expected;
    expected.AddString("zat_browser_signature", kNetPositiveSignature);
    expected.AddBool("zat_windows_float", true);
    expected.AddPoint("zat_trigger_location", {0, 70});
    EXPECT_EQ(folder.ReadSettings(), expected);
}

TEST(Settings, AFailedSaveKeepsTheOldFile)
{
    const LauncherFolder folder;
    // This run creates the file with the defaults, which the failed save has to leave as they are.
    AlertsOfRun();
    const BMessage before = folder.ReadSettings();

    // The limit lets the alert's line through, but not the settings.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Growing a file beyond the limit raises SIGXFSZ, which ends the process by default. When it
    // is ignored, the write fails with an error that the store can report.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    const std::string alerts = AlertsOfRun([&](LBPrefsVoodoo& settings) {
        settings.SaveFocusAfterOpen(false);
        // Only the soft limit goes down. An unprivileged process can't raise its hard limit again,
        // so lowering that one would hold for the tests that follow. The limit is set last in the
        // callback, so it is in force when the store is destroyed and saves the change.
        const rlimit small{200, usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    });
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_THAT(alerts, testing::HasSubstr("Could not save Lanternbar preferences to file."));
    EXPECT_EQ(folder.ReadSettings(), before);
}

TEST(Settings, ReportWhatIsInTheWay)
{
    const struct {
        const char* file;
        std::vector<const char*> alerts;
    } cases[] = {
        {"Preferences", {"Could not read Lanternbar preferences from file."}},
        {"Preferences/a folder",
         {"Could not open Lanternbar preferences file.", "Using default settings.",
          "Could not create Lanternbar preferences file."}},
        {"Bookmarks", {"Could not create Bookmarks directory."}},
        {"../Lanternbar", {"Could not create Lanternbar directory.", "Could not open Lanternbar directory."}},
        {"../../config", {"Could not open user-settings directory."}},
    };
    // Each case puts a regular file in a new directory. "Preferences/a folder" thereby makes
    // Preferences a directory, which can be neither read nor replaced as a file, while
    // "../Lanternbar" and "../../config" put a file where the store needs a directory.
    for (const auto& [file, expected] : cases) {
        const LauncherFolder folder;
        folder.Write(file, "garbage");
        const std::string alerts = AlertsOfRun();
        for (const char* alert : expected)
            EXPECT_THAT(alerts, testing::HasSubstr(alert)) << file;
    }

    // A named pipe is neither read nor written, which would wait for a reader.
    const LauncherFolder folder;
    // mkfifo makes no folders on the way, unlike LauncherFolder::Write.
    fs::create_directories(folder / "");
    ASSERT_EQ(mkfifo((folder / "Preferences").c_str(), 0600), 0);
    const std::string alerts = AlertsOfRun();
    EXPECT_THAT(alerts, testing::HasSubstr("Could not open Lanternbar preferences file."));
    EXPECT_THAT(alerts, testing::HasSubstr("Could not create Lanternbar preferences file."));
    EXPECT_TRUE(fs::is_fifo(folder / "Preferences"));

    const ScopedVariable noSettings("XDG_CONFIG_HOME", "");
    const ScopedVariable noHome("HOME", "");
    EXPECT_THAT(AlertsOfRun(), testing::HasSubstr("Could not find user-settings directory."));
}

}  // namespace
