#pragma once

#include "platform/app/Message.h"

#include <string_view>

// The signatures that stand for programs of the desktop.
constexpr std::string_view kNetPositiveSignature = "application/x-vnd.Be-NPOS";  // the user's default browser
constexpr std::string_view kOperaSignature = "application/x-vnd.operasoftware-opera";
constexpr std::string_view kTrackerSignature = "application/x-vnd.Be-TRAK";  // the user's file manager

// Asks a browser to open the address in the string field kUrlField.
constexpr uint32 kOpenAddress = 'NPOP';
constexpr std::string_view kUrlField = "be:url";

// Starts programs by signature.
class BRoster {
public:
    // Starts one of the two browsers on the address in `message`, or on an empty page when it has none. Fails
    // for any other signature, for a program that is not installed and for an address that looks like an
    // option.
    [[nodiscard]] status_t Launch(std::string_view signature, const BMessage& message) const;
};

extern const BRoster* const be_roster;
