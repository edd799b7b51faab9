/*
 * Runs the settings programs as separate processes and works their windows as a user would, then
 * checks exit status, output and the saved file. One test instead runs the shared shell inside the
 * test process, with functions that fail to supply a view. Each test has its own settings
 * directory, so choices last from one program to the next within a test but never reach another
 * test.
 */
#include "kit/shell/CreditsView.h"
#include "kit/shell/TranslatorShell.h"
#include "platform/interface/StringView.h"
#include "tests/desktop/DesktopTest.h"
#include "tests/support/Translation.h"

#include <future>

using namespace std::string_literals;

namespace {

constexpr std::string_view kTitle = "Translator Settings";
constexpr const char* kPrograms[] = {"DocPorter", "RtfPorter", "TxtPorter", "XlsPorter"};

class SettingsProgram : public DesktopTest {
protected:
    // Starts one of our programs with a settings directory of the test's own, and with `environment` as
    // further arguments for env(1).
    BackgroundProcess Start(std::string_view program, const std::vector<std::string>& arguments = {},
                            const std::vector<std::string>& environment = {}) const
    {
        // The order matters to env(1): assignments come first, then the program, and what follows
        // goes to the program as its arguments.
        std::vector<std::string> command = {"env", "XDG_CONFIG_HOME=" + fHome.Path().string()};
        std::ranges::copy(environment, std::back_inserter(command));
        command.push_back(BuildPath("bin") / program);
        std::ranges::copy(arguments, std::back_inserter(command));
        return BackgroundProcess(command);
    }

    // Opens a menu field and picks the item at that fraction of its menu's height.
    void Pick(BPoint button, std::string_view menuName, float fraction) const
    {
        fDesktop.Click(button);
        const ShownWindow menu = fDesktop.WaitFor(menuName);
        // The fraction picks the item by position: 0.85 of a menu 100 pixels high clicks at y =
        // 85. Adding or removing items in a menu shifts what its fractions hit.
        fDesktop.Click(menu.At(30, fraction * menu.frame.Height()));
        fDesktop.WaitUntilGone(menuName);
    }

    void CloseAndExpectSuccess(BackgroundProcess& program) const
    {
        fDesktop.Close(fDesktop.WaitFor(kTitle));
        // Waits for the process to end, so that callers can read the settings file afterwards.
        EXPECT_EQ(program.Wait(), 0) << program.Output();
        fDesktop.WaitUntilGone(kTitle);
    }

    TempDirectory fHome;
};

TEST_F(SettingsProgram, EachShowsItsViewUntilClosed)
{
    for (const char* name : kPrograms) {
        BView* made = nullptr;
        BRect extent;
        ASSERT_EQ(AddOn(name).MakeConfig(nullptr, &made, &extent), B_OK);
        // No window adopts this view, so the test has to delete it. It is made only to learn the
        // size that the program's window must have.
        const std::unique_ptr<BView> view(made);
        EXPECT_EQ(dynamic_cast<BStringView&>(*view->FindView("title")).Text(), name);

        BackgroundProcess program = Start(name);
        fDesktop.WaitFor(kTitle, extent.OffsetByCopy({100, 100}));
        CloseAndExpectSuccess(program);
    }
}

TEST_F(SettingsProgram, WithoutADisplayItSaysSoAndSavesNothing)
{
    BackgroundProcess program = Start("TxtPorter", {}, {"DISPLAY="});
    EXPECT_EQ(program.Wait(), 1);
    EXPECT_EQ(program.Output(), "TxtPorter: cannot open a display\n");
    EXPECT_TRUE(std::filesystem::is_empty(fHome.Path()));
}

TEST_F(SettingsProgram, WithoutAViewItAlertsAndFails)
{
    // The first reports success but leaves the view unset; the second makes a view but reports an
    // error. Both must end in the alert and status 1.
    MakeConfigFunction* const failures[] = {
        [](BMessage*, BView**, BRect*) -> status_t { return B_OK; },
        [](BMessage*, BView** view, BRect* extent) -> status_t {
            MakeCreditsConfig("Unwanted", view, extent);
            return B_ERROR;
        },
    };
    for (MakeConfigFunction* makeConfig : failures) {
        // The shell does not return until its alert is closed, so it runs on another thread while
        // this one closes it.
        auto status = std::async(std::launch::async, [&] {
            return RunTranslatorShell("Test", "application/x-vnd.vesk.shell-test", *makeConfig);
        });
        const ShownWindow alert = fDesktop.WaitFor("No Config");
        EXPECT_FALSE(fDesktop.Find(kTitle));
        fDesktop.Close(alert);
        EXPECT_EQ(status.get(), 1);
        fDesktop.WaitUntilGone("No Config");
    }
}

TEST_F(SettingsProgram, TextChoicesAreSavedAndTheNextConversionObeysThem)
{
    const BPoint characterSet(300, 220);
    const BPoint lineType(300, 240);
    const BPoint styles(120, 270);
    {
        BackgroundProcess program = Start("TxtPorter");
        fDesktop.WaitFor(kTitle);
        Pick(characterSet, "Character Set Conversion", 0.805F);  // KOI8-R
        fDesktop.Click(styles);                                  // disabled by now
        Pick(lineType, "Line Type", 0.85F);                      // CR LF
        CloseAndExpectSuccess(program);
    }
    // Three 32-bit numbers, low byte first: 16 for the character set, 2 for CR LF, and 1 for the
    // styles box, which the click left alone. The s suffix keeps the zero bytes, at which a plain
    // literal would end.
    EXPECT_EQ(ReadFile(fHome / "VT_TxtPorter"), "\x10\0\0\0\x02\0\0\0\x01\0\0\0"s);

    // The loader's report shows that a conversion does without X11 even where there is a display.
    WriteFile(fHome / "in.csv", "\xC4\xC1,2\n3,4");
    BackgroundProcess import =
        Start("vesk-translate", {fHome / "in.csv", fHome / "out.vss"}, {"LD_DEBUG=files"});
    ASSERT_EQ(import.Wait(), 0);
    // Proves that the loader's report was captured; without it the next check would pass on empty
    // output.
    EXPECT_THAT(import.Output(), testing::HasSubstr("TxtPorter.so"));
    EXPECT_THAT(import.Output(), testing::Not(testing::ContainsRegex("libxcb|libX11|libcairo")));
    ASSERT_EQ(Start("vesk-translate", {fHome / "out.vss", fHome / "out.tsv"}).Wait(), 0);
    // The import read the two bytes as KOI8-R, and the export ended both lines with CR LF.
    EXPECT_EQ(ReadFile(fHome / "out.tsv"), "да\t2\r\n3\t4\r\n");

    // The next run starts from the saved choices: one up from CR LF is CR.
    BackgroundProcess program = Start("TxtPorter");
    // Typed keys go to the window with the focus, so this run has to wait for it; the first run
    // only clicked.
    fDesktop.WaitForFocus(fDesktop.WaitFor(kTitle));
    // Has to come before the click on the styles box, which now takes effect: the last number
    // saved below goes from 1 to 0.
    Pick(characterSet, "Character Set Conversion", 0.02F);  // Automatic
    fDesktop.Click(styles);
    fDesktop.Type({"Tab", "Tab", "space"});
    fDesktop.WaitFor("Line Type");
    fDesktop.Type({"Up", "Return"});
    fDesktop.WaitUntilGone("Line Type");
    CloseAndExpectSuccess(program);
    EXPECT_EQ(ReadFile(fHome / "VT_TxtPorter"), "\xFD\xFF\xFF\xFF\x01\0\0\0\0\0\0\0"s);
}

}  // namespace
