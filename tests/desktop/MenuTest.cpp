/*
 * Opens menus from a bar, as a pop-up and from a field, and chooses from them by mouse and keys.
 * Each item sends a note named after its menu, and the window's journal adds the index that comes
 * with the message, so an entry such as "Inner at 1" tells which item was chosen. Open menus are
 * found on the screen as windows under their own names. The tests therefore wait for a menu to go
 * before they open it again, or they could find the old window.
 */
#include "platform/interface/MenuBar.h"
#include "platform/interface/MenuField.h"
#include "platform/interface/PopUpMenu.h"
#include "tests/desktop/DesktopTest.h"

#include <thread>

namespace {

// Items of one stem share label and note; only their index tells them apart.
void AddItems(BMenu& menu, std::string_view stem, int count)
{
    for (int i = 0; i < count; ++i)
        menu.AddItem(std::make_unique<BMenuItem>(std::string(stem) + " item", Note(stem)));
}

std::unique_ptr<BMenu> MenuOf(std::string_view name, int count)
{
    auto menu = std::make_unique<BMenu>(name);
    AddItems(*menu, name, count);
    return menu;
}

// The middle of an item in an open menu that has `count` of them, all of one height.
BPoint ItemOf(const ShownWindow& menu, int index, int count)
{
    // Item 2 of 3 gives 2.5 / 3, five sixths of the way down. The count has to include submenu
    // items, so "Outer" has 3.
    return menu.At(20, (index + 0.5f) * menu.frame.Height() / count);
}

// A bar in the top-left corner of the screen: "Outer" (two items and the submenu "Inner"), "Tall" and an
// item.
class MenuBar : public DesktopTest {
protected:
    static constexpr int kTallCount = 60;

    MenuBar()
    {
        auto bar = std::make_unique<BMenuBar>(BRect(), "bar", B_FOLLOW_NONE, B_ITEMS_IN_ROW, true);
        // The submenu is added to "Outer" after its two plain items and so becomes item 2.
        bar->AddItem(MenuOf("Outer", 2))->Submenu()->AddItem(MenuOf("Inner", 2));
        bar->AddItem(MenuOf("Tall", kTallCount));
        AddItems(*bar, "Plain", 1);
        fBar = fWindow->AddChild(std::move(bar));
        // The fixture's own Show() would wait for the keyboard, which a window with B_AVOID_FOCUS
        // is not meant to take.
        fWindow->Show();
        fDesktop.WaitFor("Bar");
    }

    bool OuterHasWindow() const
    {
        // The window's thread opens and closes the menus, so the bar is read under its lock.
        const BAutolock lock(fWindow);
        return fBar->SubmenuAt(0)->Window() != nullptr;
    }

    // The bar starts at the screen's origin, so these serve as screen positions too. The one for
    // "Outer" is in the topmost row of pixels, where a click must still count.
    static constexpr BPoint kOuter = {20, 0};
    static constexpr BPoint kTall = {65, 10};
    static constexpr BPoint kPlain = {110, 10};

    BWindow* const fWindow =
        NewWindow("Bar", {0, 0, 299, 21}, B_NO_BORDER_WINDOW_LOOK, kFixed | B_AVOID_FOCUS);
    BMenuBar* fBar = nullptr;
};

TEST_F(MenuBar, AnItemIsChosenByDraggingByClickingOrByKeys)
{
    // One press is held from the bar through "Outer" into "Inner", and the release makes the
    // choice.
    fDesktop.Press(kOuter);
    fDesktop.MoveMouse(ItemOf(fDesktop.WaitFor("Outer"), 2, 3));
    fDesktop.Release(ItemOf(fDesktop.WaitFor("Inner"), 1, 2));
    EXPECT_EQ(fJournal.Next(), "Inner at 1");
    fDesktop.WaitUntilGone("Outer");

    fDesktop.Click(kTall);
    fDesktop.WaitFor("Tall");
    // With a menu open, moving over another title is enough to switch to it.
    fDesktop.MoveMouse(kOuter);
    fDesktop.Click(ItemOf(fDesktop.WaitFor("Outer"), 1, 3));
    EXPECT_EQ(fJournal.Next(), "Outer at 1");
    fDesktop.WaitUntilGone("Outer");

    fDesktop.Click(kPlain);
    EXPECT_EQ(fJournal.Next(), "Plain at 2");

    fDesktop.Press(kTall);
    fDesktop.WaitFor("Tall");
    // Left goes from "Tall" to "Outer" and Up to its last item, "Inner". Right opens that and Left
    // closes it; the first Return opens it again and the second takes item 0.
    fDesktop.Type({"Left", "Up", "Right", "Left", "Return", "Return"});
    EXPECT_EQ(fJournal.Next(), "Inner at 0");
    fDesktop.Release(kTall);
}

TEST_F(MenuBar, MenusCloseWithoutAChoice)
{
    const std::function<void()> ways[] = {
        [&] {
            fDesktop.Type({"Down", "Escape"});
        },
        [&] {
            fDesktop.Click({600, 600});
        },
        [&] { fDesktop.Click(kOuter); },
    };
    for (const auto& giveUp : ways) {
        fDesktop.Click(kOuter);
        fDesktop.WaitFor("Outer");
        EXPECT_TRUE(OuterHasWindow());
        giveUp();
        fDesktop.WaitUntilGone("Outer");
        EXPECT_FALSE(OuterHasWindow());
    }
    // Had one of the ways sent a note, it would come out here before "Plain at 2".
    fDesktop.Click(kPlain);
    EXPECT_EQ(fJournal.Next(), "Plain at 2");

    fDesktop.Click(kOuter);
    fDesktop.WaitFor("Outer");
    // A window that quits has to take its open menu along. The fixture's destructor can then no
    // longer lock this window, and skips it.
    fWindow->PostMessage(B_QUIT_REQUESTED);
    fDesktop.WaitUntilGone("Outer");
}

TEST_F(MenuBar, AMenuTallerThanTheScreenScrollsToItsLastItem)
{
    const std::string last = "Tall at " + std::to_string(kTallCount - 1);
    fDesktop.Click(kTall);
    const ShownWindow tall = fDesktop.WaitFor("Tall");
    EXPECT_EQ(tall.frame.bottom, VirtualDesktop::kScreen.bottom);
    EXPECT_GT(tall.frame.top, kTall.y);
    // 24 pixels up is clear of the scroll arrow, which is probed 7 pixels above the bottom. Once
    // the menu is scrolled to its end, this point lies on item 59.
    const BPoint lowestItem(tall.frame.left + 5, tall.frame.bottom - 24);
    for (int notch = 0; notch < 12; ++notch)
        fDesktop.Click(lowestItem, MouseButton::kWheelDown);
    fDesktop.Click(lowestItem);
    EXPECT_EQ(fJournal.Next(), last);
    fDesktop.WaitUntilGone("Tall");

    // Resting on the lower arrow scrolls until that arrow is dimmed.
    fDesktop.Click(kTall);
    fDesktop.WaitFor("Tall");
    const BPoint arrow(tall.frame.Centre().x, tall.frame.bottom - 7);
    EXPECT_TRUE(TurnsColor(arrow, kOpaqueBlack));
    fDesktop.MoveMouse(arrow);
    EXPECT_TRUE(Eventually([&] { return fDesktop.PixelAt(arrow) != kOpaqueBlack; }));
    fDesktop.Click(lowestItem);
    EXPECT_EQ(fJournal.Next(), last);
}

using Menu = DesktopTest;

TEST_F(Menu, APopUpStaysOnTheScreenAndReturnsTheChoice)
{
    BWindow* window = NewWindow("Target");
    BPopUpMenu menu("Pop-up", false, false);
    AddItems(menu, "Stale", 5);
    // Leaves one "Stale" item at index 0, so the separator gets index 1 and "Fresh" index 2.
    menu.RemoveItemsFrom(1);
    menu.AddSeparatorItem();
    AddItems(menu, "Fresh", 1);
    menu.SetTargetForItems(window);
    Show(window);

    const BPoint corner(VirtualDesktop::kScreen.right, VirtualDesktop::kScreen.bottom - 5);
    BMenuItem* chosen = nullptr;
    fDesktop.Press(fDesktop.WaitFor("Target").At(5, 5), MouseButton::kRight);
    // Go() returns only when the menu is done with, so it needs a thread of its own while this one
    // types. `chosen` may be read only after the join.
    std::thread caller([&] { chosen = menu.Go(corner); });
    const ShownWindow shown = fDesktop.WaitFor("Pop-up");
    EXPECT_EQ(shown.frame & VirtualDesktop::kScreen, shown.frame);
    // The end of the click that opened it chooses nothing, though it touches an item.
    fDesktop.Release(corner - BPoint(2, 0), MouseButton::kRight);
    // Down from item 0 passes over the separator to item 2.
    fDesktop.Type({"Home", "Down", "Return"});
    caller.join();
    EXPECT_EQ(chosen, menu.ItemAt(2));
    EXPECT_EQ(fJournal.Next(), "Fresh at 2");
    EXPECT_EQ(menu.FindMarked(), nullptr);
}

TEST_F(Menu, AFieldMarksAndShowsTheChoice)
{
    auto menu = std::make_unique<BPopUpMenu>("Choices");
    AddItems(*menu, "First", 1);
    AddItems(*menu, "Second", 1);
    menu->ItemAt(0)->SetMarked(true);
    BWindow* window = NewWindow("Field");
    const BMenuField* field = window->AddChild(
        std::make_unique<BMenuField>(BRect(0, 0, 200, 1), "field", "Label", std::move(menu)));
    // The part of the field that shows the choice, moved from window to screen coordinates: its
    // left edge is 104 + 100 = 204.
    const BRect text = BRect(104, 3, 180, 16).OffsetByCopy(kFrame.LeftTop());
    const ShownWindow shown = Show(window);
    const std::vector<rgb_color> showingFirst = fDesktop.Pixels(text);

    fDesktop.Click(shown.At(150, 10));
    fDesktop.Click(ItemOf(fDesktop.WaitFor("Choices"), 1, 2));
    EXPECT_EQ(fJournal.Next(), "Second at 1");
    {
        const BAutolock lock(window);
        EXPECT_EQ(field->Menu()->Label(), "Second item");
        EXPECT_FALSE(field->Menu()->ItemAt(0)->IsMarked());
    }
    fDesktop.WaitUntilGone("Choices");
    EXPECT_TRUE(Eventually([&] { return fDesktop.Pixels(text) != showingFirst; }));

    // The menu opens at the marked item, "Second", so one Up reaches "First". The pixels must then
    // match the first picture exactly.
    fDesktop.Type({"Tab", "space", "Up", "Return"});
    EXPECT_EQ(fJournal.Next(), "First at 0");
    EXPECT_TRUE(Eventually([&] { return fDesktop.Pixels(text) == showingFirst; }));
}

}  // namespace
