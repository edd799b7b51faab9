/*
 * Works a check box and buttons with mouse and keyboard, and judges them by pixels and by the
 * notes their window receives. The fixture fills and shows the window before each test. The
 * journal hands out notes oldest first, so an unwanted one turns up as a wrong next entry.
 */
#include "platform/interface/Box.h"
#include "platform/interface/Button.h"
#include "platform/interface/CheckBox.h"
#include "tests/desktop/DesktopTest.h"

namespace {

// From top to bottom, 30 pixels apart: a check box, a disabled button, a button and the default button.
class Control : public DesktopTest {
protected:
    Control()
    {
        BBox* box = fWindow->AddChild(
            std::make_unique<BBox>(fWindow->Bounds(), "box", B_FOLLOW_NONE, B_WILL_DRAW, B_FANCY_BORDER));
        const auto addButton = [&](float top, const char* name) {
            return box->AddChild(
                std::make_unique<BButton>(BRect(10, top, 99, top + 24), name, name, Note(name)));
        };
        fCheck = box->AddChild(
            std::make_unique<BCheckBox>(BRect(10, 10, 99, 34), "check", "check", Note("check")));
        addButton(40, "disabled")->SetEnabled(false);
        addButton(70, "plain");
        fWindow->SetDefaultButton(addButton(100, "default"));
        fShown = Show(fWindow);
    }

    // Row 0 is at y = 22, inside the check box (10 to 34); row 3 is at y = 112, inside the default
    // button (100 to 124).
    BPoint Row(int row) const { return fShown.At(15, 22 + 30 * row); }

    int32 CheckValue() const
    {
        const BAutolock lock(fWindow);
        return fCheck->Value();
    }

    BWindow* const fWindow = NewWindow("Controls");
    BCheckBox* fCheck = nullptr;
    ShownWindow fShown;
};

TEST_F(Control, ActsWhenTheButtonIsReleasedOverIt)
{
    const rgb_color resting = fDesktop.PixelAt(Row(2));
    fDesktop.Press(Row(2));
    EXPECT_TRUE(Eventually([&] { return fDesktop.PixelAt(Row(2)) != resting; }));
    fDesktop.MoveMouse(Row(3));
    EXPECT_TRUE(TurnsColor(Row(2), resting));
    fDesktop.Release(Row(3));
    // Neither the release over another button nor this click on the disabled one may send a note:
    // the next entry has to be "check".
    fDesktop.Click(Row(1));

    for (const int32 value : {B_CONTROL_ON, B_CONTROL_OFF}) {
        fDesktop.Click(Row(0));
        EXPECT_EQ(fJournal.Next(), "check");
        EXPECT_EQ(CheckValue(), value);
    }
}

TEST_F(Control, WorksFromTheKeyboard)
{
    // Focus carries over from step to step. The first space sends nothing, Tab passes over the
    // disabled button to "plain", and two steps back from there wrap round to the default button.
    const struct {
        std::vector<std::string> keys;
        const char* sent;
    } steps[] = {
        {{"space", "Return"}, "default"},
        {{"Tab", "space"}, "check"},
        {{"Return"}, "default"},
        {{"Tab", "Return"}, "plain"},
        {{"shift+Tab", "shift+Tab", "space"}, "default"},
    };
    for (const auto& [keys, sent] : steps) {
        fDesktop.Type(keys);
        EXPECT_EQ(fJournal.Next(), sent);
    }
    EXPECT_EQ(CheckValue(), B_CONTROL_ON);
}

}  // namespace
