/*
 * Checks where PlaceStrip puts a strip on a screen whose right edge is 1023, and whether it
 * reports the strip as clipped. Each row gives the side, the width and the panel's frame and
 * location, then the expected edges; the top and bottom, 40 and 58, must come back unchanged.
 */
#include "launcher/MenuWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(StripPlacement, StaysOnTheScreenAndClearOfAPanelInAFarCorner)
{
    constexpr bool kLeft = true;
    constexpr bool kRight = false;
    constexpr BRect kNone;
    constexpr BRect kTopRight(900, 0, 1023, 200);
    constexpr BRect kTopLeft(0, 0, 120, 200);
    // The strip starts 11 from its own side: on the left 300 gives 11 to 311, on the right 1023 -
    // 11 = 1012 and 1012 - 300 = 712. A width of 1012 ends exactly at 1023, and 1013 is clipped. A
    // panel in the far top corner stops it 2 short, at 900 - 2 = 898 or 120 + 2 = 122.
    const struct {
        const char* name;
        bool leftSide;
        float width;
        BRect deskbar;
        deskbar_location location;
        float left, right;
        bool clipped;
    } cases[] = {
        {"short, left", kLeft, 300, kNone, B_DESKBAR_TOP, 11, 311, false},
        {"short, right", kRight, 300, kNone, B_DESKBAR_TOP, 712, 1012, false},
        {"just fits", kLeft, 1012, kNone, B_DESKBAR_TOP, 11, 1023, false},
        {"long, left", kLeft, 1013, kNone, B_DESKBAR_TOP, 11, 1023, true},
        {"long, right", kRight, 5000, kNone, B_DESKBAR_TOP, 0, 1012, true},
        {"panel ahead, left", kLeft, 950, kTopRight, B_DESKBAR_RIGHT_TOP, 11, 898, true},
        {"panel ahead, right", kRight, 5000, kTopLeft, B_DESKBAR_LEFT_TOP, 122, 1012, true},
        {"panel out of reach", kLeft, 300, kTopRight, B_DESKBAR_RIGHT_TOP, 11, 311, false},
        {"panel below", kLeft, 950, {900, 600, 1023, 767}, B_DESKBAR_RIGHT_BOTTOM, 11, 961, false},
        {"panel at the trigger", kLeft, 300, kTopLeft, B_DESKBAR_LEFT_TOP, 11, 311, false},
        {"panel along the top", kLeft, 300, {0, 0, 1023, 60}, B_DESKBAR_TOP, 11, 311, false},
    };
    for (const auto& test : cases) {
        const auto [frame, clipped] =
            PlaceStrip({0, 40, test.width, 58}, test.leftSide, 1023, test.deskbar, test.location);
        EXPECT_EQ(frame, BRect(test.left, 40, test.right, 58)) << test.name;
        EXPECT_EQ(clipped, test.clipped) << test.name;
    }
}

}  // namespace
