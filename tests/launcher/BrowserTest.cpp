/*
 * Runs a double in place of a browser and checks which windows LBBrowser lists from it and where
 * it sends bookmarks. The double must exist before the first request and is found by its
 * signature, so asking for another signature gives an empty list.
 */
#include "launcher/Browser.h"

#include "tests/support/BrowserDouble.h"

#include <gtest/gtest.h>

// A loaded machine can make the double miss the launcher's time-outs, so requests that need an answer are
// repeated.

namespace {

void OpenBookmark(std::string_view address, int32 window, bool focus)
{
    BMessage bookmark(kOpenAddress);
    bookmark.AddString(kUrlField, address);
    LBBrowser(kNetPositiveSignature).OpenBookmark(bookmark, window, focus);
}

TEST(Browser, ListsEveryWindowAtItsOwnPosition)
{
    const BrowserDouble browser({"News", BrowserDouble::kUntitledWindow, BrowserDouble::kFailingWindow,
                                 "Mail", BrowserDouble::kSlowWindow});
    // A window that fails or is slow keeps its place, so the number in a label still tells which
    // window it is. Labels count from 1, but OpenBookmark counts from 0.
    const std::vector<std::string> expected = {"[1] News", "[2] (Window Error)", "[3] (Window Error)",
                                               "[4] Mail", "[5] (Window Busy)"};
    EXPECT_TRUE(Eventually([&] { return LBBrowser(kNetPositiveSignature).WindowLabels() == expected; }));
    EXPECT_TRUE(LBBrowser(kOperaSignature).WindowLabels().empty());
}

TEST(Browser, ListsNoMoreThanAHundredWindows)
{
    const BrowserDouble browser(std::vector<std::string>(101, "News"));
    EXPECT_TRUE(Eventually([] { return LBBrowser(kNetPositiveSignature).WindowLabels().size() == 100; }));
}

TEST(Browser, SendsABookmarkToTheChosenWindowOrElseToTheBrowser)
{
    const BrowserDouble browser({"News", "Mail"});
    // With two windows only 0 and 1 are valid, so -6 and 2 both fall back to the browser itself.
    const struct {
        const char* address;
        int32 window;
        bool focus;
        const char* report;
    } cases[] = {
        {"focused", 1, true, "Mail comes forward\nMail opens focused"},
        {"quietly", 0, false, "News opens quietly"},
        {"new", -6, true, "browser opens new"},
        {"closed", 2, true, "browser opens closed"},
    };
    for (const auto& test : cases) {
        EXPECT_TRUE(Eventually([&] {
            OpenBookmark(test.address, test.window, test.focus);
            return browser.HasReported(test.report);
        })) << test.report;
    }
    // Window 0 was only used without focus, so it must not have been raised.
    EXPECT_FALSE(browser.HasReported("News comes forward"));
}

}  // namespace
