/*
 * Checks views in two ways: drawn into a bitmap, whose pixels become strings to compare, and in a
 * real window, through pixels on the screen and a journal of mouse events. The bitmap tests need
 * no window and compare exact pixels. The window tests change views only under the window's lock,
 * then wait until the screen has caught up.
 */
#include "platform/interface/OffscreenDrawing.h"
#include "tests/desktop/DesktopTest.h"

namespace {

constexpr rgb_color kRed = {255, 0, 0};
constexpr rgb_color kBlue = {0, 0, 255};

std::unique_ptr<BView> ColoredView(BRect frame, rgb_color color, uint32 resizingMode = B_FOLLOW_NONE)
{
    auto view = std::make_unique<BView>(frame, "colored", resizingMode, B_WILL_DRAW);
    view->SetViewColor(color);
    return view;
}

// The blue of each pixel, one string to a row: '.' none, '#' full, '+' in between.
std::vector<std::string> Picture(const BBitmap& bitmap)
{
    std::vector<std::string> rows;
    // Blue is the first byte of a B_RGB32 pixel. White and blue therefore both give '#', the grey
    // 99 gives '+', and red looks just like black.
    for (size_t at = 0; at < bitmap.Bits().size(); at += BBitmap::kBytesPerPixel) {
        if (at % bitmap.BytesPerRow() == 0)
            rows.emplace_back();
        const uint8 blue = bitmap.Bits()[at];
        rows.back() += blue == 0 ? '.' : blue == 255 ? '#' : '+';
    }
    return rows;
}

// Draws in white, with grey as the low colour, on black.
std::vector<std::string> Drawn(BRect bounds, const std::function<void(BView&)>& draw)
{
    // The edges of a BRect are inclusive: bounds of {0, 0, 4, 4} make a picture of five rows of
    // five.
    BBitmap bitmap(bounds, B_RGB32);
    BView view(bounds, "artist", B_FOLLOW_NONE, B_WILL_DRAW);
    const OffscreenDrawing drawing(bitmap, view);
    view.SetHighColor(kOpaqueWhite);
    view.SetLowColor({99, 99, 99});
    draw(view);
    return Picture(bitmap);
}

using View = DesktopTest;

TEST_F(View, ChildrenFollowTheEdgesTheyName)
{
    const struct {
        uint32 mode;
        BRect frame;
    } cases[] = {
        {B_FOLLOW_NONE, {10, 10, 20, 20}},
        {B_FOLLOW_ALL_SIDES, {10, 10, 120, 70}},
        {B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM, {110, 10, 120, 70}},
        {B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, {10, 60, 20, 70}},
    };
    for (const auto& [mode, frame] : cases) {
        BView top({0, 0, 50, 50}, "top", B_FOLLOW_NONE, 0);
        BView* middle = top.AddChild(ColoredView(top.Bounds(), kRed, B_FOLLOW_ALL_SIDES));
        const BView* child = middle->AddChild(ColoredView({10, 10, 20, 20}, kRed, mode));
        // The top view grows by 100 across and 50 down, and the middle one passes that on. A child
        // that follows the right edge moves from 10 to 110; one that follows both sides keeps its
        // left at 10 and stretches its right from 20 to 120.
        top.ResizeTo(150, 100);
        EXPECT_EQ(child->Frame(), frame) << mode;
    }
}

TEST_F(View, ShapesCoverExactlyTheirPixels)
{
    const struct {
        std::function<void(BView&)> draw;
        std::vector<std::string> picture;
    } cases[] = {
        {[](BView& view) {
             view.StrokeRect({1, 0, 4, 3});
         },
         {".####", ".#..#", ".#..#", ".####", "....."}},
        {[](BView& view) {
             view.FillTriangle({1, 0}, {1, 4}, {3, 2});
         },
         {".#...", ".##..", ".###.", ".##..", ".#..."}},
        {[](BView& view) {
             view.StrokeTriangle({0, 0}, {4, 0}, {0, 4});
         },
         {"#####", "#..#.", "#.#..", "##...", "#...."}},
        {[](BView& view) {
             // The line runs from right to left, and the second has equal ends: it must still
             // colour one pixel.
             view.AddLine({4, 1}, {2, 1}, kBlue);
             view.AddLine({0, 3}, {0, 3}, kBlue);
         },
         {".....", "..###", ".....", "#....", "....."}},
        {[](BView& view) {
             // In B_OP_OVER the low colour leaves no mark, so row 1 stays empty while the high
             // colour fills row 2. Blending white over white stays '#' at (1, 2); over black it
             // gives the '+' pixels.
             view.FillRect({0, 0, 1, 0}, B_SOLID_LOW);
             view.SetDrawingMode(B_OP_OVER);
             view.FillRect({0, 1, 1, 1}, B_SOLID_LOW);
             view.FillRect({0, 2, 1, 2});
             view.SetDrawingMode(B_OP_BLEND);
             view.FillRect({1, 2, 2, 3});
         },
         {"++...", ".....", "##+..", ".++..", "....."}},
        {[](BView& view) {
             BView* frame = view.AddChild(ColoredView({1, 1, 3, 3}, kRed));
             // The left edge lies far beyond 16-bit coordinates, yet the fill must not wrap round.
             // Its parent clips it to columns 1 to 3, and its top of 1 inside a parent at y = 1
             // starts it in row 2.
             BView* overlong = frame->AddChild(ColoredView({-70000, 1, 9, 9}, kRed));
             overlong->SetHighColor(kBlue);
             overlong->FillRect(overlong->Bounds());
         },
         {".....", ".....", ".###.", ".###.", "....."}},
    };
    for (const auto& [draw, picture] : cases)
        EXPECT_EQ(Drawn({0, 0, 4, 4}, draw), picture);
}

TEST_F(View, TextIsSmoothStandsOnItsBaselineAndIsAsWideAsMeasured)
{
    constexpr std::string_view kText = "HÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉH";
    constexpr int kBaseline = 22;
    BFont font;
    font.SetSize(18);
    const std::vector<std::string> rows = Drawn({0, 0, 299, 29}, [&](BView& view) {
        view.SetFont(font);
        view.DrawString(kText, {10, kBaseline});
    });

    // The stems of the two H reach the baseline, so the lowest row of ink shows where the text
    // begins and ends. Each É takes two bytes in UTF-8; a width counted by bytes would be far off.
    const std::string& lowest = rows[kBaseline - 1];
    EXPECT_NEAR(lowest.find_first_not_of('.'), 11, 1);
    EXPECT_NEAR(lowest.find_last_not_of('.'), 10 + font.StringWidth(kText) - 2, 1.5);
    EXPECT_THAT(lowest, testing::HasSubstr("+"));
    EXPECT_EQ(rows[kBaseline].find_first_not_of('.'), std::string::npos);
}

TEST_F(View, TheScreenFollowsMovesHidingAndTheBackgroundBitmap)
{
    // A tile of ten pixels by one: the first is blue, the others black.
    BBitmap tile({0, 0, 9, 0}, B_RGB32);
    tile.Bits()[0] = 255;
    BWindow* window = NewWindow("Views");
    BView* back = window->AddChild(ColoredView({3, 0, 299, 199}, kOpaqueWhite));
    back->SetViewBitmap(tile, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_TILE_BITMAP);
    BView* front = back->AddChild(ColoredView({20, 20, 29, 29}, kRed));
    const ShownWindow shown = Show(window);
    EXPECT_TRUE(TurnsColor(shown.At(23, 20), kRed));
    // The tile starts at the view's left edge, x = 3, so window x = 33 is view x = 30, a multiple
    // of ten and blue; 34 is black.
    EXPECT_EQ(fDesktop.PixelAt(shown.At(33, 20)), kBlue);
    EXPECT_EQ(fDesktop.PixelAt(shown.At(34, 20)), kOpaqueBlack);

    {
        const BAutolock lock(window);
        front->MoveBy(50, 0);
    }
    // The front view now covers window x 73 to 82, and this is its last corner. The place it left
    // must show the tile again.
    EXPECT_TRUE(TurnsColor(shown.At(82, 29), kRed));
    EXPECT_EQ(fDesktop.PixelAt(shown.At(23, 20)), kBlue);

    {
        const BAutolock lock(window);
        // Hiding nests: after two calls to Hide() one Show() is not enough, so the tile comes
        // through.
        front->Hide();
        front->Hide();
        front->Show();
    }
    EXPECT_TRUE(TurnsColor(shown.At(82, 29), kOpaqueBlack));
}

class MouseView : public BView {
public:
    MouseView(Journal& journal, BRect frame) : BView(frame, "mouse", B_FOLLOW_NONE, 0), fJournal(journal) {}

    void MouseDown(BPoint where) override
    {
        int32 buttons = 0;
        Window()->CurrentMessage()->FindInt32("buttons", &buttons);
        Log(std::string(modifiers() & B_COMMAND_KEY ? "command " : "") + "down " + std::to_string(buttons),
            where);
        // Without this the release outside the view would not arrive here. It lasts until the
        // button is released.
        SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
    }

    void MouseUp(BPoint /*where*/) override { Log("up", GetMouse()); }

private:
    void Log(const std::string& what, BPoint where)
    {
        // The casts drop fractions and keep the sign, as the -70 below needs.
        fJournal.Add(what + " at " + std::to_string(int(where.x)) + "," + std::to_string(int(where.y)));
    }

    Journal& fJournal;
};

TEST_F(View, GetsButtonsAndModifiersAndKeepsTheMouseUntilItsRelease)
{
    BWindow* window = NewWindow("Mouse");
    window->AddChild(std::make_unique<MouseView>(fJournal, BRect(50, 50, 99, 99)));
    const ShownWindow shown = Show(window);

    fDesktop.Press(shown.At(55, 56), MouseButton::kRight);
    EXPECT_EQ(fJournal.Next(), "down 2 at 5,6");
    // Both points lie outside the view at (50, 50): -20 - 50 = -70 and 400 - 50 = 350.
    fDesktop.Release(shown.At(-20, 400), MouseButton::kRight);
    EXPECT_EQ(fJournal.Next(), "up at -70,350");

    // This click misses the view and must leave no entry, which also shows that the earlier hold
    // on the mouse has ended.
    fDesktop.Click(shown.At(10, 10));
    fDesktop.HoldKey("ctrl");
    fDesktop.Click(shown.At(99, 99));
    EXPECT_EQ(fJournal.Next(), "command down 1 at 49,49");
    fDesktop.ReleaseKey("ctrl");
}

}  // namespace
