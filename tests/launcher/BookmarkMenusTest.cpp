/*
 * Builds bookmark folders on disk, lets a menu bar read them, and compares the menus with an
 * expected list of lines. A test fills a LauncherFolder first and keeps it alive while
 * ReadBookmarks builds the bar and ListItems flattens it depth first. The expected lines therefore
 * check the order and nesting of the items as well as their labels and addresses.
 */
#include "launcher/Lanternbar.h"
#include "launcher/MenuBar.h"
#include "launcher/PrefsVoodoo.h"
#include "platform/app/Roster.h"
#include "tests/launcher/LauncherFolder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

using namespace std::string_literals;
using testing::ElementsAre;

namespace {

// One line for each item: "menu/", "menu/label" or, with an address, "menu/label = address".
void ListItems(const BMenu& menu, const std::string& prefix, std::vector<std::string>& lines)
{
    for (int32 index = 0; index < menu.CountItems(); index++) {
        const BMenuItem& item = *menu.ItemAt(index);
        const std::string path = prefix + item.Label();
        // A submenu gets its own line before those of its items, so an empty one still shows, as
        // "a/b/a/" does in the loop test.
        if (item.Submenu()) {
            lines.push_back(path + "/");
            ListItems(*item.Submenu(), path + "/", lines);
        } else {
            std::string address;
            lines.push_back(item.Message()->FindString(kUrlField, &address) == B_OK ? path + " = " + address
                                                                                    : path);
        }
    }
}

std::vector<std::string> ReadBookmarks()
{
    prefs = std::make_unique<LBPrefsVoodoo>();
    std::vector<std::string> lines;
    ListItems(LBMenuBar(BRect(), "bar", B_FOLLOW_NONE, B_ITEMS_IN_ROW, true), "", lines);
    // The bar is a temporary that is destroyed when the ListItems statement ends, so the
    // preferences outlive it.
    prefs.reset();
    return lines;
}

TEST(BookmarkMenus, TakeLabelsAndAddressesFromTheAttributes)
{
    const LauncherFolder folder;
    const std::string longText(1500, 'x');
    folder.AddBookmark("described", "http://a", "A site");
    folder.AddBookmark("long", "http://" + longText, longText);
    folder.AddBookmark("no address", "", "Not shown");
    folder.AddBookmark("terminated", "http://b\0junk"s, "\0"s);
    // An ordinary open of a pipe for reading blocks until a writer comes, so reading attributes
    // that way would hang the test here.
    ASSERT_EQ(mkfifo((folder / "Bookmarks/pipe").c_str(), S_IRWXU), 0);

    // The description is cut to 255 characters while the address keeps all 1500. A null character
    // ends either text, so "terminated" has an empty description and gets no " - ".
    EXPECT_THAT(ReadBookmarks(), ElementsAre("described - A site = http://a",
                                             "long - " + longText.substr(0, 255) + " = http://" + longText,
                                             "no address", "pipe", "terminated = http://b"));
}

TEST(BookmarkMenus, LinksKeepTheirOwnNameOnlyInTheBar)
{
    const LauncherFolder folder;
    // Names are relative to the Bookmarks folder, so this target lies beside it and is listed only
    // through the links.
    folder.AddBookmark("../Elsewhere/target", "http://a");
    for (const std::string place : {"", "sub/"}) {
        folder.AddBookmarkLink(place + "1 file link", folder / "Elsewhere/target");
        folder.AddBookmarkLink(place + "2 folder link", folder / "Elsewhere");
        folder.AddBookmarkLink(place + "3 broken link", "nowhere");
    }

    // A broken link has no target to be named after, so it keeps its own name in "sub" too.
    EXPECT_THAT(ReadBookmarks(),
                ElementsAre("1 file link = http://a", "2 folder link/", "2 folder link/target = http://a",
                            "3 broken link", "sub/", "sub/target = http://a", "sub/Elsewhere/",
                            "sub/Elsewhere/target = http://a", "sub/3 broken link"));
}

TEST(BookmarkMenus, LoopsEndAtAFolderOnTheWayDown)
{
    const LauncherFolder folder;
    folder.AddBookmarkLink("a/to b", "../b");
    folder.AddBookmarkLink("b/to a", "../a");
    folder.AddBookmarkLink("self", "self");
    folder.AddBookmarkLink("top", ".");

    // From "a" the way down is a, b, a, and the second "a" is listed but left empty. "top" leads
    // to the bookmarks folder itself and is empty at once, while "self" never resolves and stays a
    // plain item.
    EXPECT_THAT(ReadBookmarks(), ElementsAre("a/", "a/b/", "a/b/a/", "b/", "b/a/", "b/a/b/", "self", "top/"));
}

}  // namespace
