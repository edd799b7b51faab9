// Stands in for a browser that speaks the launcher's protocol; see BrowserDouble.h.
// Usage: browser_double SIGNATURE [WINDOW_TITLE]...

#include "platform/app/Application.h"
#include "platform/app/Messenger.h"
#include "platform/app/Roster.h"
#include "tests/support/BrowserDouble.h"

#include <cstdio>

#include <unistd.h>

namespace {

void Report(const std::string& line)
{
    std::puts(line.c_str());
    // Output goes to a file and would be buffered; without the flush the test would wait in vain
    // for "ready".
    std::fflush(stdout);
}

void ReportCommand(const std::string& receiver, const BMessage& message)
{
    std::string address;
    message.FindString(kUrlField, &address);
    // Other messages are passed over silently. B_MINIMIZE counts as coming forward whatever else
    // the message holds.
    if (message.what == kOpenAddress)
        Report(receiver + " opens " + address);
    else if (message.what == B_MINIMIZE)
        Report(receiver + " comes forward");
}

// The looper's name is the window title, which becomes the receiver in the reports.
class Window : public BLooper {
public:
    using BLooper::BLooper;

    void MessageReceived(BMessage* message) override { ReportCommand(Name(), *message); }
};

class Browser : public BApplication {
public:
    Browser(const char* signature, std::span<char*> titles) : BApplication(signature), fTitles(titles)
    {
        for (const char* title : titles) {
            auto* window = new Window(title);
            fWindows.emplace_back(window);
            window->Run();
        }
    }

    void MessageReceived(BMessage* message) override
    {
        if (message->what == B_COUNT_PROPERTIES || message->what == B_GET_PROPERTY)
            SendReply(Answer(*message));
        else
            ReportCommand("browser", *message);
    }

private:
    // Joins the specifiers' properties in order into a path and matches it whole. A request for
    // the title of window 1 has the specifiers Title and Window, giving "/Title/Window" with index
    // 1. An index of -1 or past the last window gets B_BAD_INDEX.
    BMessage Answer(const BMessage& request) const
    {
        std::string properties;
        int32 index = -1;
        BMessage specifier;
        for (int32 position = 0; request.FindMessage("specifiers", position, &specifier) == B_OK;
             position++) {
            std::string property;
            specifier.FindString("property", &property);
            specifier.FindInt32("index", &index);
            properties += "/" + property;
        }

        BMessage reply;
        const bool aboutWindow =
            request.what == B_GET_PROPERTY && index >= 0 && size_t(index) < fWindows.size();
        if (request.what == B_COUNT_PROPERTIES && properties == "/Window")
            reply.AddInt32("result", int32(fWindows.size()));
        else if (aboutWindow && properties == "/Messenger/Window")
            reply.AddMessenger("result", fWindows[index]);
        else if (aboutWindow && properties == "/Title/Window")
            AddTitle(reply, fTitles[index]);
        else
            reply.AddInt32("error", B_BAD_INDEX);
        return reply;
    }

    // An untitled window replies B_OK without a result, and a failing one sends its title together
    // with B_ERROR. The sleep runs in the browser's own message handling, so its later messages
    // wait too.
    static void AddTitle(BMessage& reply, std::string_view title)
    {
        if (title == BrowserDouble::kSlowWindow)
            sleep(1);
        if (title != BrowserDouble::kUntitledWindow)
            reply.AddString("result", title);
        reply.AddInt32("error", title == BrowserDouble::kFailingWindow ? B_ERROR : B_OK);
    }

    // Views argv rather than copying it; entry i belongs to window i in fWindows.
    std::span<char*> fTitles;
    std::vector<BMessenger> fWindows;
};

}  // namespace

int main(int argc, char** argv)
{
    // Skips the program name and the signature, so "browser_double SIG A B" makes windows A and B.
    Browser browser(argv[1], std::span(argv, argc).subspan(2));
    // By now the constructor has started the windows.
    Report("ready");
    browser.Run();
    return 0;
}
