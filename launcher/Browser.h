#pragma once

#include "platform/app/Messenger.h"

#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view kLaunchFailedText = "Could not launch browser!";

// The browser with one signature, running or not, as it is at the moment the object is made. Where it has to
// be launched and that fails, the user is told in an alert.
class LBBrowser {
public:
    explicit LBBrowser(std::string_view signature) : fSignature(signature), fApplication(signature) {}

    // Passes a bookmark's message to the browser's window with that index, or else to the browser itself.
    // With `focus` the window is brought forward first. Waits at most 1.3 seconds for a browser that hangs.
    void OpenBookmark(const BMessage& bookmark, int32 window, bool focus) const;

    // Has the browser show a local file.
    void OpenPage(std::string_view path, std::string_view launchFailedText) const;

    // "[1] Title" and so on, one for each of the browser's windows, so that a position is a window's index.
    // Waits at most 0.7 seconds for each answer.
    std::vector<std::string> WindowLabels() const;

private:
    void Open(const BMessage& request, std::string_view launchFailedText) const;
    BMessenger FindWindow(int32 index) const;
    std::string WindowTitle(int32 index) const;

    std::string fSignature;
    BMessenger fApplication;
};
