#pragma once

#include "platform/app/Roster.h"
#include "tests/support/BackgroundProcess.h"

// A process that runs under a browser's signature, has windows with the given titles, answers questions about
// them and reports what it is told to do.
class BrowserDouble {
public:
    // Titles that make a window misbehave when it is asked for its title.
    static constexpr const char* kUntitledWindow = "untitled";
    static constexpr const char* kFailingWindow = "failing";
    static constexpr const char* kSlowWindow = "slow";  // holds the browser up for a second

    // Returns when the browser can be found.
    explicit BrowserDouble(std::vector<std::string> titles = {},
                           std::string_view signature = kNetPositiveSignature);

    // Whether it has reported these lines one after the other. They are "browser opens URL", "TITLE opens
    // URL" and "TITLE comes forward".
    bool HasReported(std::string_view lines) const;

    void Hang() const;
    void Recover() const;

    // Ends the process without letting it clean up.
    void Crash();

private:
    BackgroundProcess fProcess;
};
