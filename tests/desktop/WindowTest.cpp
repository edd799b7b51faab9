/*
 * Checks what windows ask of the window manager, and what they make of its answers: place,
 * visibility, focus, workspaces, panels and alerts. Requests take effect some time after the call,
 * so the tests wait for the state they expect before they go on. Where nothing should happen, they
 * first wait for something that comes later, and only then look.
 */
#include "platform/app/Application.h"
#include "platform/interface/Alert.h"
#include "platform/interface/Button.h"
#include "platform/interface/Screen.h"
#include "tests/desktop/DesktopTest.h"

#include <latch>
#include <thread>

namespace {

using Window = DesktopTest;

TEST_F(Window, HidingNestsAndAWindowComesBackAsItWasLeft)
{
    BWindow* window = NewWindow("Strip", {20, 0, 30, 10}, B_NO_BORDER_WINDOW_LOOK, kFixed | B_AVOID_FOCUS);
    // A new window counts as hidden once. This makes it twice, so the first Show() starts the
    // window's thread, which answers the note, but shows nothing; the second Show() brings it up.
    window->Hide();
    window->Show();
    window->PostMessage(Note("running"));
    EXPECT_EQ(fJournal.Next(), "running");
    EXPECT_TRUE(window->IsHidden());
    EXPECT_FALSE(fDesktop.Find("Strip"));

    window->Show();
    fDesktop.WaitFor("Strip", {20, 0, 30, 10});
    {
        const BAutolock lock(window);
        window->ResizeTo(500, 20);
        // 523 + 500 = 1023 and 747 + 20 = 767, so the strip ends up in the bottom right corner.
        window->MoveTo(523, 747);
    }
    fDesktop.WaitFor("Strip", {523, 747, 1023, 767});

    window->Hide();
    fDesktop.WaitUntilGone("Strip");
    // Moved while hidden, the window has to come back at the new place with its size kept.
    window->MoveTo(0, 300);
    window->Show();
    fDesktop.WaitFor("Strip", {0, 300, 500, 320});
}

TEST_F(Window, FeelAndWorkspacesReachTheWindowManager)
{
    constexpr std::string_view kAbove = "_NET_WM_STATE_ABOVE";
    const ShownWindow other = Show(NewWindow("Other"));
    BWindow* window = NewWindow("Tab", {0, 0, 10, 20}, B_NO_BORDER_WINDOW_LOOK, kFixed | B_AVOID_FOCUS);
    window->SetFeel(B_FLOATING_ALL_WINDOW_FEEL);
    window->SetWorkspaces(B_ALL_WORKSPACES);
    // Asks for activation although the window avoids the focus; "Other" must keep the keyboard.
    window->Activate();
    window->Show();
    const ShownWindow shown = fDesktop.WaitFor("Tab");
    EXPECT_TRUE(
        Eventually([&] { return fDesktop.HasState(shown, kAbove) && fDesktop.WorkspaceOf(shown) == -1; }));
    EXPECT_TRUE(fDesktop.HasFocus(other));

    fDesktop.SwitchWorkspace(2);
    // "Tab" is on all workspaces and hears both halves of the switch, "Other" only that its own
    // was left. Each window adds entries from its own thread, so the order is open.
    const std::vector heard = {fJournal.Next(), fJournal.Next(), fJournal.Next()};
    EXPECT_THAT(heard, testing::UnorderedElementsAre("left 0", "left 0", "entered 2"));

    window->SetFeel(B_NORMAL_WINDOW_FEEL);
    // The current workspace is 2 by now, so the window stays there and goes from view on the
    // switch back to 0.
    window->SetWorkspaces(B_CURRENT_WORKSPACE);
    EXPECT_TRUE(
        Eventually([&] { return !fDesktop.HasState(shown, kAbove) && fDesktop.WorkspaceOf(shown) == 2; }));
    fDesktop.SwitchWorkspace(0);
    fDesktop.WaitUntilGone("Tab");
}

TEST_F(Window, TheUserMovesAndClosesOnlyWhatHasATitleBar)
{
    BWindow* bare = NewWindow("Bare", {0, 500, 50, 550}, B_NO_BORDER_WINDOW_LOOK, kFixed);
    // A request to close a window without a title bar must do nothing; the last line of the test
    // finds it still there.
    fDesktop.Close(Show(bare));
    BWindow* titled = NewWindow("Titled");
    const ShownWindow shown = Show(titled);

    fDesktop.Move(shown, {300, 250});
    EXPECT_TRUE(Eventually([&] { return titled->Frame() == kFrame.OffsetByCopy({200, 150}); }));
    bare->Activate();
    fDesktop.WaitForFocus(fDesktop.WaitFor("Bare"));

    // The window deletes itself when it quits, so `titled` must not be used after the close. A
    // messenger can still be asked whether its target exists.
    const BMessenger messenger(titled);
    fDesktop.Close(shown);
    EXPECT_TRUE(Eventually([&] { return !messenger.IsValid(); }));
    EXPECT_TRUE(fDesktop.Find("Bare"));
}

TEST_F(Window, TwoLockedWindowsCanWorkOnEachOther)
{
    BWindow* first = NewWindow("First", {0, 0, 50, 20}, B_NO_BORDER_WINDOW_LOOK, kFixed);
    BWindow* second = NewWindow("Second", {0, 0, 50, 20}, B_NO_BORDER_WINDOW_LOOK, kFixed);
    first->Show();
    second->Show();

    // Makes sure that each thread holds its own window's lock before either touches the other's
    // window. If those calls waited for the other lock, both threads would hang. A latch works
    // once, hence the test for y == 0.
    std::latch bothLocked(2);
    const auto work = [&](BWindow* own, BWindow* other, float x) {
        for (int y = 0; y <= 200; ++y) {
            const BAutolock lock(own);
            if (y == 0)
                bothLocked.arrive_and_wait();
            other->Hide();
            other->MoveTo(x, y);
            other->Show();
            other->Activate();
            other->Sync();
        }
    };
    const std::jthread one(work, first, second, 100);
    const std::jthread two(work, second, first, 300);
    // The last pass leaves "Second" at (100, 200) and "First" at (300, 200), each placed by the
    // other's thread.
    fDesktop.WaitFor("Second", {100, 200, 150, 220});
    fDesktop.WaitFor("First", {300, 200, 350, 220});
}

TEST_F(Window, TheDeskbarIsTheDesktopsPanel)
{
    EXPECT_EQ(BScreen().Frame(), VirtualDesktop::kScreen);
    // With no panel about, the frame reported lies off the screen.
    EXPECT_FALSE(BDeskbar().Frame().Intersects(VirtualDesktop::kScreen));

    const struct {
        BRect frame;
        deskbar_location location;
    } cases[] = {
        {{0, 740, 1023, 767}, B_DESKBAR_BOTTOM},
        {{900, 0, 1023, 99}, B_DESKBAR_RIGHT_TOP},
        {{0, 600, 60, 767}, B_DESKBAR_LEFT_BOTTOM},
    };
    for (const auto& [frame, location] : cases) {
        const ShownWindow panel = fDesktop.ShowPanel(frame);
        EXPECT_TRUE(Eventually([&, expected = frame] { return BDeskbar().Frame() == expected; }));
        EXPECT_EQ(BDeskbar().Location(), location);
        // Has to go before the next round, so that only one panel is there to be found.
        fDesktop.RemovePanel(panel);
    }
}

TEST_F(Window, AMoveToTheSamePlaceLeavesAWindowClearOfThePanel)
{
    const ShownWindow panel = fDesktop.ShowPanel({0, 0, 1023, 29}, 30);
    BWindow* window = NewWindow("Tab", {0, 0, 10, 20}, B_NO_BORDER_WINDOW_LOOK, kFixed);
    window->Show();
    // Asked for at the top, the window is put below the 30 reserved rows: 0 to 20 becomes 30 to
    // 50.
    const ShownWindow shown = fDesktop.WaitFor("Tab", {0, 30, 10, 50});

    // The change of feel shows when the window manager has seen what came before it.
    window->MoveTo(0, 0);
    window->SetFeel(B_FLOATING_ALL_WINDOW_FEEL);
    EXPECT_TRUE(Eventually([&] { return fDesktop.HasState(shown, "_NET_WM_STATE_ABOVE"); }));
    EXPECT_EQ(fDesktop.WaitFor("Tab").frame, shown.frame);
    fDesktop.RemovePanel(panel);
}

TEST_F(Window, AnAlertHoldsUpItsCallerAndTheOtherWindowsUntilItIsDismissed)
{
    const BApplication application("application/x-vnd.vesk.alert-test");
    BWindow* window = NewWindow("Behind", {10, 500, 209, 599});
    window->AddChild(std::make_unique<BButton>(BRect(0, 0, 99, 99), "early", "", Note("early")));
    window->AddChild(std::make_unique<BButton>(BRect(100, 0, 199, 99), "late", "", Note("late")));
    const ShownWindow behind = Show(window);

    const std::function<void(const ShownWindow&)> dismissals[] = {
        [&](const ShownWindow&) { fDesktop.Type({"Return"}); },
        [&](const ShownWindow&) { fDesktop.Type({"Escape"}); },
        [&](const ShownWindow& alert) {
            // The window behind must ignore this click while the alert is up. Were it only
            // delayed, "early" would turn up in place of "dismissed" or "late".
            fDesktop.Click(behind.At(50, 50));
            fDesktop.Click({alert.frame.right - 40, alert.frame.bottom - 25});
        },
    };
    for (const auto& dismiss : dismissals) {
        const std::jthread caller([&] {
            // The row of 300 slashes has no space to break at, yet the alert must stay narrower
            // than 500 pixels. Go() blocks, so the entry after it appears only on dismissal.
            BAlert("Trouble", "In the directory:\n\n" + std::string(300, '/') + " are no bookmarks.", "Okay")
                .Go();
            fJournal.Add("dismissed");
        });
        const ShownWindow alert = fDesktop.WaitFor("Trouble");
        EXPECT_LT(alert.frame.Width(), 500);
        fDesktop.WaitForFocus(alert);
        dismiss(alert);
        EXPECT_EQ(fJournal.Next(), "dismissed");
        fDesktop.WaitUntilGone("Trouble");
    }
    // The window takes clicks again once the alerts are gone.
    fDesktop.Click(behind.At(150, 50));
    EXPECT_EQ(fJournal.Next(), "late");
}

}  // namespace
