// The whole program on a display of its own, driven by the mouse and the keyboard.

#include "launcher/Lanternbar.h"

#include "platform/interface/Theme.h"
#include "tests/launcher/LauncherFolder.h"
#include "tests/support/BrowserDouble.h"
#include "tests/support/RecordingPrograms.h"
#include "tests/support/VirtualDesktop.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kTrigger = "Trigger";
constexpr std::string_view kStrip = "Orvale Menu";
constexpr std::string_view kPopUp = "Lanternbar Ops";
constexpr std::string_view kPreferences = "Preferences";
constexpr std::string_view kAbout = "About Lanternbar";
constexpr std::string_view kAbove = "_NET_WM_STATE_ABOVE";
constexpr int32 kAllWorkspaces = -1;

// The pop-up menu's items, without the separator.
enum PopUpItem { kAboutItem, kPreferencesItem, kQuitItem, kNewWindowItem };

// The preferences window's controls, in the order of the Tab key.
enum Control {
    // A newly opened window needs one Tab to reach this box. The first call of Operate therefore
    // takes a control's value plus one, and later calls take the difference between two values. A
    // disabled control in between takes one step off.
    kSplashBox,
    kFloatBox,
    kOmnipresentBox,
    kFocusBox,
    kPlainFontBox,
    kBrowserField,
    kEditButton,
    kFutureButton
};

// Gives each test its own folder, recorded programs and display. The helpers that open a window
// wait for it before they return, so a test can go on to click or type without racing the
// launcher.
class LanternbarTest : public testing::Test {
protected:
    void Launch()
    {
        // PATH is set for the child alone and leads it to the recording xdg-open. Assigning with
        // emplace lets a test launch again after Quit.
        fLauncher.emplace(
            std::vector<std::string>{"env", "PATH=" + fPrograms.Path(), BuildPath("bin/Lanternbar")});
    }

    ShownWindow Start()
    {
        Launch();
        return fDesktop.WaitFor(kTrigger);
    }

    void ClickTrigger(MouseButton button = MouseButton::kLeft) const
    {
        // The trigger is looked up for every click because a drag or a panel can have moved it.
        fDesktop.Click(fDesktop.WaitFor(kTrigger).At(5, 5), button);
    }

    // The click toggles the strip, so this may only be called while the strip is contracted.
    ShownWindow Expand() const
    {
        ClickTrigger();
        return fDesktop.WaitFor(kStrip);
    }

    ShownWindow OpenPopUp() const
    {
        ClickTrigger(MouseButton::kRight);
        return fDesktop.WaitFor(kPopUp);
    }

    void Choose(PopUpItem item) const
    {
        OpenPopUp();
        // Nothing is selected when the menu opens, so the first item needs one Down and kQuitItem,
        // with the value 2, needs three. The separator takes no key press.
        std::vector<std::string> keys(item + 1, "Down");
        keys.emplace_back("Return");
        fDesktop.Type(keys);
        fDesktop.WaitUntilGone(kPopUp);
    }

    ShownWindow OpenPreferences() const
    {
        Choose(kPreferencesItem);
        const ShownWindow window = fDesktop.WaitFor(kPreferences);
        // Keys go to the window that has the focus, so typing before this could reach another one.
        fDesktop.WaitForFocus(window);
        return window;
    }

    // Moves the focus on by so many controls, and operates the one it comes to.
    void Operate(int steps) const
    {
        std::vector<std::string> keys(steps, "Tab");
        keys.emplace_back("space");
        fDesktop.Type(keys);
    }

    void Dismiss(std::string_view alert) const
    {
        fDesktop.WaitForFocus(fDesktop.WaitFor(alert));
        fDesktop.Type({"Return"});
        fDesktop.WaitUntilGone(alert);
    }

    // A sanitizer's finding shows as output and as another status.
    void ExpectCleanExit()
    {
        EXPECT_EQ(fLauncher->Wait(), 0);
        EXPECT_EQ(fLauncher->Output(), "");
        // Windows are found by title, so a trigger left over from this run could be taken for that
        // of the next.
        fDesktop.WaitUntilGone(kTrigger);
    }

    void Quit()
    {
        Choose(kQuitItem);
        ExpectCleanExit();
    }

    void CommandDrag(BPoint to) const
    {
        fDesktop.HoldKey("ctrl");
        fDesktop.Press(fDesktop.WaitFor(kTrigger).At(5, 5));
        fDesktop.ReleaseKey("ctrl");
        // The strip must be expanded beforehand. Its disappearance shows that the launcher has
        // taken the press for a drag, and only then is the button released. The key matters at the
        // press alone.
        fDesktop.WaitUntilGone(kStrip);
        fDesktop.Release(to);
    }

    // Members are destroyed in reverse order, so the launcher's process object goes first, while
    // its folder, programs and display still exist.
    const LauncherFolder fFolder{};
    RecordingPrograms fPrograms{{"xdg-open"}};
    const VirtualDesktop fDesktop;
    std::optional<BackgroundProcess> fLauncher;
};

TEST_F(LanternbarTest, OpensANestedBookmarkAndContractsAgain)
{
    fFolder.AddBookmark("Outer/Inner/Site", "https://example.org/?a=1&b=2");
    const ShownWindow trigger = Start();
    fDesktop.WaitUntilGone("Lanternbar Splash Screen");
    EXPECT_FALSE(fDesktop.Find(kStrip));

    const ShownWindow strip = Expand();
    // The edges of a BRect are inclusive, so a trigger that ends at 10 has the strip beginning at
    // 11.
    EXPECT_EQ(trigger.frame, BRect(0, 0, 10, strip.frame.bottom));
    EXPECT_EQ(strip.frame.LeftTop(), BPoint(11, 0));
    fDesktop.Click(strip.At(10, 10));
    fDesktop.Click(fDesktop.WaitFor("Outer").At(10, 10));
    fDesktop.Click(fDesktop.WaitFor("Inner").At(10, 10));
    // The whole address arrives as one argument, with its "?" and "&" untouched by any shell.
    EXPECT_EQ(fPrograms.NextCall(), "xdg-open <https://example.org/?a=1&b=2>");

    ClickTrigger();
    fDesktop.WaitUntilGone(kStrip);
    Quit();
}

TEST_F(LanternbarTest, ScrollsAnOverlongStripByArrowsAndByDragging)
{
    // Twenty bookmarks are too wide for the screen, which is what makes the arrows appear.
    for (int number = 10; number < 30; number++)
        fFolder.AddBookmark("Bookmark " + std::to_string(number), "site:" + std::to_string(number));
    Start();
    const ShownWindow strip = Expand();
    EXPECT_EQ(strip.frame.right, VirtualDesktop::kScreen.right);

    const float middle = std::floor(strip.frame.Height() / 2);
    const BPoint leftArrow = strip.At(5, middle);
    const BPoint rightArrow = strip.At(strip.frame.Width() - 5, middle);
    // An arrow is black while there is more to see on its side, so at the start only the right one
    // is lit.
    const auto arrowsLit = [&](bool left, bool right) {
        return Eventually([&] {
            return (fDesktop.PixelAt(leftArrow) == kOpaqueBlack) == left
                   && (fDesktop.PixelAt(rightArrow) == kOpaqueBlack) == right;
        });
    };
    const auto drag = [&](float from, float to) {
        fDesktop.Press({from, middle}, MouseButton::kRight);
        fDesktop.Release({to, middle}, MouseButton::kRight);
    };
    ASSERT_TRUE(arrowsLit(false, true));

    const BRect sample(200, 0, 400, strip.frame.bottom);
    const std::vector<rgb_color> unscrolled = fDesktop.Pixels(sample);
    // The distance is the total from the start, not that of the last step. A click on an arrow
    // moves by 35 and the drag from 500 to 400 by 100 more, which gives 135, and the left arrow
    // takes 35 off again.
    const auto scrolledBy = [&](float distance) {
        return Eventually([&] { return fDesktop.Pixels(sample.OffsetByCopy({-distance, 0})) == unscrolled; });
    };
    fDesktop.Click(rightArrow);
    EXPECT_TRUE(scrolledBy(35));
    EXPECT_TRUE(arrowsLit(true, true));
    drag(500, 400);
    EXPECT_TRUE(scrolledBy(135));
    fDesktop.Click(leftArrow);
    EXPECT_TRUE(scrolledBy(100));

    // A drag beyond the start stops there, and turning back moves the bar at once.
    fDesktop.Press({100, middle}, MouseButton::kRight);
    fDesktop.MoveMouse({900, middle});
    EXPECT_TRUE(arrowsLit(false, true));
    // The pointer went 800 to the right, though 100 were enough to reach the start. Going back by
    // 20 scrolls by 20, so the surplus of 700 is not held against it.
    fDesktop.Release({880, middle}, MouseButton::kRight);
    EXPECT_TRUE(scrolledBy(20));

    drag(1000, 30);
    EXPECT_TRUE(arrowsLit(true, false));
    // The bar is at its end, so this arrow is unlit and the click opens nothing. The click 15
    // pixels further left hits the last bookmark, and its call is the first one recorded.
    fDesktop.Click(rightArrow);
    fDesktop.Click(rightArrow - BPoint(15, 0));
    EXPECT_EQ(fPrograms.NextCall(), "xdg-open <site:29>");

    // The strip is fitted anew on each workspace.
    fDesktop.ShowPanel({900, 0, 1023, 200});
    fDesktop.SwitchWorkspace(1);
    fDesktop.WaitFor(kStrip, {11, 0, 898, strip.frame.bottom});
    Quit();
}

TEST_F(LanternbarTest, IsWhereAndHowItWasLeftAfterARestart)
{
    fFolder.AddBookmark("Site", "site:");
    const float height = Start().frame.Height();
    const float width = Expand().frame.Width();
    // Both windows are at the right edge here, the trigger at 1013 to 1023 and the strip to its
    // left, ending at 1012 with its width unchanged.
    const auto expectPlace = [&](float top, bool floating, int32 workspace) {
        for (const ShownWindow& window :
             {fDesktop.WaitFor(kTrigger, {1013, top, 1023, top + height}),
              fDesktop.WaitFor(kStrip, {1012 - width, top, 1012, top + height})}) {
            EXPECT_TRUE(Eventually([&] {
                return fDesktop.HasState(window, kAbove) == floating
                       && fDesktop.WorkspaceOf(window) == workspace;
            }));
        }
    };
    CommandDrag({600, 767});
    expectPlace(767 - height, true, kAllWorkspaces);
    // The drag holds the trigger 5 pixels below its top, so a release at 305 puts the top at 300.
    // The earlier release at 767 is held back so that the whole height stays on the screen.
    CommandDrag({600, 305});
    expectPlace(300, true, kAllWorkspaces);

    const ShownWindow preferences = OpenPreferences();
    Operate(kFloatBox + 1);
    // Turning floating off has enabled this box, so the Tab key now stops at it.
    Operate(kOmnipresentBox - kFloatBox);
    fDesktop.Close(preferences);
    expectPlace(300, false, 0);
    Quit();

    Start();
    // Nothing expands the strip in this run, so finding it shows that the expanded state was kept
    // along with the place.
    expectPlace(300, false, 0);
    Quit();
}

TEST_F(LanternbarTest, OpensBesideATriggerThatAPanelHasPushedDown)
{
    fFolder.AddBookmark("Site", "site:");
    fDesktop.ShowPanel({0, 0, 1023, 29}, 30);
    EXPECT_EQ(Start().frame.LeftTop(), BPoint(0, 30));
    EXPECT_EQ(Expand().frame.LeftTop(), BPoint(11, 30));
    Quit();
}

TEST_F(LanternbarTest, PreferencesOpenTheFolderAndThePageAndChooseTheBrowser)
{
    fFolder.AddBookmark("Site", "site:");
    Start();
    const ShownWindow strip = Expand();
    const ShownWindow preferences = OpenPreferences();
    // The omnipresent box is disabled, so the Tab key passes it by.
    Operate(kBrowserField);
    fDesktop.WaitFor("Browser Menu");
    fDesktop.Type({"End", "Return"});
    fDesktop.WaitUntilGone("Browser Menu");
    Operate(kEditButton - kBrowserField);
    EXPECT_EQ(fPrograms.NextCall(), "xdg-open <" + fFolder / "Bookmarks" + ">");
    Operate(kFutureButton - kEditButton);
    EXPECT_EQ(fPrograms.NextCall(), "xdg-open <file://" + fFolder / "HTML/FutureReleases.html" + ">");
    fDesktop.Close(preferences);
    fDesktop.WaitUntilGone(kPreferences);

    // Opera is neither running nor installed.
    fDesktop.Click(strip.At(10, 10));
    Dismiss("Browser Error");
    // The same click that led to the alert now succeeds, because a browser with the chosen
    // signature is running.
    const BrowserDouble opera({}, kOperaSignature);
    fDesktop.Click(strip.At(10, 10));
    EXPECT_TRUE(Eventually([&] { return opera.HasReported("browser opens site:"); }));
    Quit();
}

TEST_F(LanternbarTest, SendsBookmarksToTheChosenWindowAndOutlastsABrowserThatHangs)
{
    fFolder.AddBookmark("Folder/Site", "site:");
    Start();
    const auto chooseLastWindow = [&] {
        const float height = OpenPopUp().frame.Height();
        fDesktop.Type({"End", "Return"});
        fDesktop.WaitUntilGone(kPopUp);
        return height;
    };
    // The strip contracts only after it has passed the bookmark on.
    const auto openBookmark = [&] {
        fDesktop.Click(Expand().At(10, 10));
        fDesktop.Click(fDesktop.WaitFor("Folder").At(10, 10));
        fDesktop.WaitUntilGone("Folder");
        ClickTrigger();
        fDesktop.WaitUntilGone(kStrip);
    };
    // With no browser running the menu lists no windows. This height is compared later with that
    // of the menu while the browser hangs.
    const float heightWithoutWindows = chooseLastWindow();

    {
        const BrowserDouble browser({"News", "Mail"});
        // A loaded machine can make the double miss the time-outs.
        EXPECT_TRUE(Eventually([&] {
            chooseLastWindow();
            openBookmark();
            return browser.HasReported("Mail comes forward\nMail opens site:");
        }));
    }
    {
        // A new double has no earlier reports, so the one awaited below can only come from this
        // choice.
        const BrowserDouble browser({"News", "Mail"});
        Choose(kNewWindowItem);
        openBookmark();
        EXPECT_TRUE(Eventually([&] { return browser.HasReported("browser opens site:"); }));
    }

    const BrowserDouble browser({"News", "Mail"});
    browser.Hang();
    // The choice of a new window still holds, so the bookmark is meant for the browser itself. The
    // strip must contract although nobody answers.
    openBookmark();
    EXPECT_EQ(chooseLastWindow(), heightWithoutWindows);
    Quit();
    // The launcher has already quit, so the report shows that the bookmark was waiting for the
    // browser and was not lost.
    browser.Recover();
    EXPECT_TRUE(Eventually([&] { return browser.HasReported("browser opens site:"); }));
}

TEST_F(LanternbarTest, MarksTheChosenBrowserWindowForAsLongAsItIsListed)
{
    fFolder.AddBookmark("Site", "site:");
    Start();
    // Whether the pop-up's last item has the check mark. That item is chosen afterwards.
    const auto lastIsMarked = [&] {
        const BRect menu = OpenPopUp().frame;
        // A square in the bottom left corner of the menu, just inside its frame, where the last
        // item has its check mark.
        const BRect margin(menu.left + 2, menu.bottom - 16, menu.left + 16, menu.bottom - 2);
        const bool marked = std::ranges::count(fDesktop.Pixels(margin), kOpaqueBlack) > 0;
        fDesktop.Type({"End", "Return"});
        fDesktop.WaitUntilGone(kPopUp);
        return marked;
    };
    {
        // A loaded machine can make the double miss the time-outs, and "Open New Window" is then the last.
        const BrowserDouble browser({"News", "Mail"});
        // The order of the two calls matters: the first finds "Mail" unmarked and chooses it, and
        // the second finds it marked.
        EXPECT_TRUE(Eventually([&] { return !lastIsMarked() && lastIsMarked(); }));
    }
    // The browser is gone and its windows with it, so "Open New Window" is last again and has
    // taken the mark back.
    EXPECT_TRUE(lastIsMarked());
    Quit();
}

TEST_F(LanternbarTest, HasOneAboutWindowAtATimeAndQuitsWithEverythingOpen)
{
    fFolder.AddBookmark("Folder/Site", "site:");
    // The pixel checked below, at 64 and 32, is two picture widths across and two heights down. It
    // is red only if the picture repeats in both directions.
    fFolder.Write("lb.tif", ReadFile(SourcePath("tests/fixtures/images/halves.tif")));
    Start();
    Choose(kAboutItem);
    const ShownWindow first = fDesktop.WaitFor(kAbout);
    fDesktop.WaitForFocus(first);
    // The picture is 32 by 16 pixels, with a red left half, and is repeated.
    EXPECT_TRUE(Eventually([&] { return fDesktop.PixelAt(first.At(64, 32)) == rgb_color{200, 40, 16}; }));
    const ShownWindow preferences = OpenPreferences();
    // The preferences window had taken the focus, so its return to the first window shows that no
    // second one was made.
    Choose(kAboutItem);
    fDesktop.WaitForFocus(first);
    fDesktop.Close(first);
    fDesktop.WaitUntilGone(kAbout);
    Choose(kAboutItem);
    fDesktop.WaitForFocus(fDesktop.WaitFor(kAbout));

    EXPECT_EQ(OpenPreferences().id, preferences.id);
    Operate(kSplashBox + 1);
    fDesktop.Click(Expand().At(10, 10));
    fDesktop.WaitFor("Folder");
    BMessenger(kLanternbarSignature).SendMessage(BMessage(B_QUIT_REQUESTED));
    ExpectCleanExit();

    // Starts as true, so a setting that was never saved fails the test as well.
    bool splash = true;
    fFolder.ReadSettings().FindBool("zat_use_splash_screen", &splash);
    EXPECT_FALSE(splash);
}

TEST_F(LanternbarTest, QuitsWithoutSavingWhenThereAreNoBookmarks)
{
    // Start would wait for the trigger, but the alert comes first here.
    Launch();
    // The splash window stays for as long as the alert holds the start-up back.
    const ShownWindow splash = fDesktop.WaitFor("Lanternbar Splash Screen", {324, 308, 698, 457});
    const BRect overlap = splash.frame & fDesktop.WaitFor("Bookmark Error").frame;
    // Without an overlap the pixel below would say nothing about which window is in front.
    ASSERT_TRUE(overlap.IsValid());
    EXPECT_TRUE(Eventually([&] {
        return fDesktop.PixelAt({overlap.right - 2, overlap.top + 2}) == ui_color(B_PANEL_BACKGROUND_COLOR);
    })) << "the splash window covers the alert";
    Dismiss("Bookmark Error");
    ExpectCleanExit();
    EXPECT_FALSE(std::filesystem::exists(fFolder / "Preferences"));
}

TEST_F(LanternbarTest, StartsOnTheScreenWhateverTheSettingsFileHolds)
{
    fFolder.AddBookmark("Site", "site:");
    fFolder.Write("Preferences", "garbled");
    Launch();
    Dismiss("Config Error");
    const BRect home = fDesktop.WaitFor(kTrigger).frame;
    EXPECT_EQ(home.LeftTop(), BPoint(0, 0));
    Quit();

    // A location that is not a number falls back to the top, and a huge one is held to the bottom
    // of the screen, where the trigger ends at 767. The trigger stays at the left edge in both
    // cases.
    for (const auto& [stored, top] : {std::pair(NAN, 0.0F), {1e30F, 767 - home.Height()}}) {
        BMessage settings = fFolder.ReadSettings();
        // Replacing succeeds only if the field is there, so this also shows that the last run
        // saved its location over the garbled file.
        ASSERT_EQ(settings.ReplacePoint("zat_trigger_location", {stored, stored}), B_OK);
        fFolder.WriteSettings(settings);
        EXPECT_EQ(Start().frame, home.OffsetByCopy({0, top}));
        Quit();
    }
}

}  // namespace
