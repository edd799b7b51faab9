#pragma once

#include "text/Conversion.h"

#include <functional>

class BMessage;

enum LineType : int32 { kLineFeed, kCarriageReturn, kCarriageReturnLineFeed };

// The text translator's settings. The numbers come from a file or a caller, and may be out of range.
struct Preferences {
    int32 conversion = kAutomaticConversion;
    int32 line_type = kLineFeed;  // of spreadsheet rows
    bool use_styles = true;
    bool wrap_columns = false;  // carried along, and used by nothing
};

// The name of the settings file in the user's settings directory.
constexpr const char* PrefName = "VT_TxtPorter";

// A process has one set of live settings, which start as the file's. Any thread may read or change them.
void ReadPreferences(Preferences* settings);
void ChangePreferences(const std::function<void(Preferences&)>& change);

// Replace the settings file, by `settings` or by the live settings. A failure silently leaves the old file.
void WritePreferences(const Preferences* settings);
void SavePrefs();

// Takes over the fields that `message`, which may be null, holds with the right type.
void GetPrefsFromMessage(const BMessage* message, Preferences& settings);
void AddPrefsToMessage(const Preferences& settings, BMessage& message);
