#include "launcher/Browser.h"

#include "launcher/Alerts.h"
#include "platform/app/Roster.h"

#include <algorithm>

namespace {

constexpr bigtime_t kLookupTimeout = 650'000;
constexpr bigtime_t kListingTimeout = 350'000;

// The count comes from another program, and each window costs a request.
constexpr int32 kMaxListedWindows = 100;

BMessage WindowPropertyRequest(std::string_view property, int32 window)
{
    BMessage request(B_GET_PROPERTY);
    request.AddSpecifier(property);
    request.AddSpecifier("Window", window);
    return request;
}

bool ReportsError(const BMessage& reply)
{
    int32 error = B_OK;
    reply.FindInt32("error", &error);
    return error != B_OK;
}

}  // namespace

void LBBrowser::OpenBookmark(const BMessage& bookmark, int32 window, bool focus) const
{
    const BMessenger target = FindWindow(window);
    if (!target.IsValid()) {
        Open(bookmark, kLaunchFailedText);
        return;
    }
    // Without a field that says otherwise, the message takes the window out of the minimised state.
    if (focus)
        target.SendMessage(BMessage(B_MINIMIZE));
    target.SendMessage(bookmark);
}

void LBBrowser::OpenPage(std::string_view path, std::string_view launchFailedText) const
{
    BMessage request(kOpenAddress);
    request.AddString(kUrlField, "file://" + std::string(path));
    Open(request, launchFailedText);
}

std::vector<std::string> LBBrowser::WindowLabels() const
{
    BMessage request(B_COUNT_PROPERTIES);
    request.AddSpecifier("Window");
    BMessage reply;
    int32 count = 0;
    if (fApplication.SendMessage(request, &reply, kListingTimeout, kListingTimeout) == B_OK
        && !ReportsError(reply))
        reply.FindInt32("result", &count);

    std::vector<std::string> labels(std::clamp(count, 0, kMaxListedWindows));
    for (int32 index = 0; index < int32(labels.size()); index++)
        labels[index] = "[" + std::to_string(index + 1) + "] " + WindowTitle(index);
    return labels;
}

void LBBrowser::Open(const BMessage& request, std::string_view launchFailedText) const
{
    if (fApplication.IsValid())
        fApplication.SendMessage(request);
    else if (be_roster->Launch(fSignature, request) != B_OK)
        ShowAlert("Browser Error", launchFailedText);
}

// Invalid when the browser doesn't run, doesn't answer or has no such window.
BMessenger LBBrowser::FindWindow(int32 index) const
{
    BMessage reply;
    BMessenger window;
    fApplication.SendMessage(WindowPropertyRequest("Messenger", index), &reply, kLookupTimeout,
                             kLookupTimeout);
    reply.FindMessenger("result", &window);
    return window;
}

std::string LBBrowser::WindowTitle(int32 index) const
{
    BMessage reply;
    const BMessage request = WindowPropertyRequest("Title", index);
    if (fApplication.SendMessage(request, &reply, kListingTimeout, kListingTimeout) == B_TIMED_OUT)
        return "(Window Busy)";
    std::string title;
    if (ReportsError(reply) || reply.FindString("result", &title) != B_OK)
        return "(Window Error)";
    return title;
}
