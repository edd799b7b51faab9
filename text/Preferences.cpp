/*
 * Keeps one set of settings in memory behind a lock and fills it from the settings file at first
 * use. Reading is done as a change that changes nothing, so both take the lock and load the file
 * first. Saving copies the settings under the lock and writes the file after releasing it.
 */
#include "text/Preferences.h"

#include "platform/app/Message.h"
#include "platform/storage/FindDirectory.h"
#include "platform/storage/ReplacementFile.h"

#include <mutex>

namespace {

constexpr const char* kConversionKey = "conversion";
constexpr const char* kLineTypeKey = "line_type";
constexpr const char* kUseStylesKey = "use_styles";
constexpr const char* kWrapColumnsKey = "wrap_columns";

std::mutex gLiveLock;
bool gFileWasRead = false;
Preferences DefaultPrefs;

// Twelve bytes: two numbers of four, two flags of one, and two zero bytes that Decode does not
// read. Both functions must keep the same order.
ByteBuffer Encode(const Preferences& settings)
{
    ByteWriter out;
    out.I32(settings.conversion)
        .I32(settings.line_type)
        .U8(settings.use_styles)
        .U8(settings.wrap_columns)
        .U16(0);
    return out.Take();
}

Preferences Decode(ByteSpan bytes)
{
    ByteCursor in(bytes);
    // The braces guarantee evaluation from left to right, which the cursor depends on; parentheses
    // would not.
    return {in.I32(), in.I32(), in.U8() != 0, in.U8() != 0};
}

void ReadFileOnce()
{
    std::string directory;
    // If the directory cannot be found, the flag stays unset and the next call tries again.
    if (gFileWasRead || find_directory(B_USER_SETTINGS_DIRECTORY, &directory) != B_OK)
        return;
    gFileWasRead = true;

    // A short file replaces only the bytes that it has.
    ByteBuffer bytes = Encode(DefaultPrefs);
    BFile(directory + "/" + PrefName, B_READ_ONLY).Read(bytes.data(), bytes.size());
    DefaultPrefs = Decode(bytes);
}

}  // namespace

void ChangePreferences(const std::function<void(Preferences&)>& change)
{
    const std::lock_guard guard(gLiveLock);
    ReadFileOnce();
    // The lock is held during the call and is not recursive, so `change` must not itself read or
    // change the live settings.
    change(DefaultPrefs);
}

void ReadPreferences(Preferences* settings)
{
    ChangePreferences([&](const Preferences& live) { *settings = live; });
}

void WritePreferences(const Preferences* settings)
{
    std::string directory;
    if (find_directory(B_USER_SETTINGS_DIRECTORY, &directory, true) == B_OK)
        std::ignore = ReplaceFile(directory + "/" + PrefName, Encode(*settings));
}

void SavePrefs()
{
    Preferences settings;
    ReadPreferences(&settings);
    WritePreferences(&settings);
}

void GetPrefsFromMessage(const BMessage* message, Preferences& settings)
{
    if (!message)
        return;
    message->FindInt32(kConversionKey, &settings.conversion);
    message->FindInt32(kLineTypeKey, &settings.line_type);
    message->FindBool(kUseStylesKey, &settings.use_styles);
    message->FindBool(kWrapColumnsKey, &settings.wrap_columns);
}

void AddPrefsToMessage(const Preferences& settings, BMessage& message)
{
    message.AddInt32(kConversionKey, settings.conversion);
    message.AddInt32(kLineTypeKey, settings.line_type);
    message.AddBool(kUseStylesKey, settings.use_styles);
    message.AddBool(kWrapColumnsKey, settings.wrap_columns);
}
