#pragma once

#include "platform/app/Message.h"
#include "tests/support/Sandbox.h"
#include "tests/support/ScopedVariable.h"

// A new user's settings directory, which doesn't exist yet, in use for as long as the object lives. Names are
// relative to the launcher's folder in it.
class LauncherFolder {
public:
    std::string operator/(std::string_view name) const;

    // These create the folders on the way.
    void Write(std::string_view name, std::string_view contents) const;
    void AddBookmark(const std::string& name, std::string_view address,
                     std::string_view description = {}) const;
    void AddBookmarkLink(const std::string& name, const std::string& target) const;

    void WriteSettings(const BMessage& settings) const;
    BMessage ReadSettings() const;

private:
    TempDirectory fHome;
    ScopedVariable fVariable{"XDG_CONFIG_HOME", fHome / "config"};
};
