/*
 * Checks the way settings move between messages, the live preferences and the settings file.
 * Messages made by MessageOf serve as the common form for comparison, while the file is compared
 * byte by byte.
 */
#include "Settings.h"
#include "platform/storage/FindDirectory.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Translation.h"

#include <gtest/gtest.h>

using namespace std::literals;

TEST(TextPreferences, AMessageOverridesOnlyTheFieldsItHasWithTheRightType)
{
    BMessage message;
    message.AddInt32("line_type", 1);
    // An int32 is the wrong type for this field, so use_styles stays true. The conversion is not
    // in the message and keeps its 4.
    message.AddInt32("use_styles", 0);
    Preferences settings = {.conversion = 4};
    GetPrefsFromMessage(&message, settings);
    EXPECT_EQ(MessageOf(settings), MessageOf({4, 1, true, false}));
}

TEST(TextPreferences, TheAddOnReportsTheDefaultsWithoutAFile)
{
    BMessage message;
    ASSERT_EQ(AddOn("TxtPorter").GetConfigMessage(message), B_OK);
    EXPECT_EQ(message, MessageOf({-3, 0, true, false}));
}

TEST(TextPreferences, SavingReplacesTheFileInOneStep)
{
    std::string path;
    ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path), B_OK);
    path += "/VT_TxtPorter";
    ChangePreferences([](Preferences& live) { live = {17, 2, false, true}; });
    SavePrefs();
    // Two little-endian int32 values, then one byte for each flag and two of padding: 17, 2,
    // false, true.
    EXPECT_EQ(ReadFile(path), "\x11\0\0\0\2\0\0\0\0\1\0\0"sv);

    // A second name for the old file sees it untouched, so it was never opened for writing.
    const TempDirectory directory;
    // A hard link needs both names on one file system. Had the file been rewritten in place, this
    // name would show the new bytes as well.
    std::filesystem::create_hard_link(path, directory / "old");
    const Preferences defaults;
    WritePreferences(&defaults);
    EXPECT_EQ(ReadFile(path), "\xFD\xFF\xFF\xFF\0\0\0\0\1\0\0\0"sv);
    EXPECT_EQ(ReadFile(directory / "old"), "\x11\0\0\0\2\0\0\0\0\1\0\0"sv);
    std::filesystem::remove(path);
}
