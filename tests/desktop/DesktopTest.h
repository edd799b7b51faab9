#pragma once

#include "platform/app/Autolock.h"
#include "platform/app/Messenger.h"
#include "platform/interface/Window.h"
#include "tests/support/VirtualDesktop.h"

#include <deque>
#include <mutex>

#include <gmock/gmock.h>

// What the windows of a test have seen, in order. Any thread may add to it.
class Journal {
public:
    void Add(std::string entry)
    {
        const std::lock_guard lock(fLock);
        fEntries.push_back(std::move(entry));
    }

    // Waits for the oldest entry and takes it.
    std::string Next()
    {
        std::string entry = "(nothing)";
        static_cast<void>(Eventually([&] {
            const std::lock_guard lock(fLock);
            if (fEntries.empty())
                return false;
            entry = fEntries.front();
            fEntries.pop_front();
            return true;
        }));
        return entry;
    }

private:
    std::mutex fLock;
    std::deque<std::string> fEntries;
};

// A message that a JournalWindow notes under this name.
inline BMessage Note(std::string_view name)
{
    BMessage message('note');
    message.AddString("name", name);
    return message;
}

class JournalWindow : public BWindow {
public:
    JournalWindow(Journal& journal, BRect frame, std::string_view title, window_look look, uint32 flags)
        : BWindow(frame, title, look, B_NORMAL_WINDOW_FEEL, flags), fJournal(journal)
    {
    }

    void MessageReceived(BMessage* message) override
    {
        std::string name;
        int32 index = 0;
        if (message->FindString("name", &name) == B_OK)
            fJournal.Add(message->FindInt32("index", &index) == B_OK ? name + " at " + std::to_string(index)
                                                                     : name);
    }

    void WorkspaceActivated(int32 workspace, bool active) override
    {
        fJournal.Add((active ? "entered " : "left ") + std::to_string(workspace));
    }

private:
    Journal& fJournal;
};

// For tests whose own process has the windows. A process connects to its display once, so they share one.
class DesktopTest : public testing::Test {
protected:
    static constexpr BRect kFrame = {100, 100, 399, 299};
    static constexpr uint32 kFixed = B_NOT_MOVABLE | B_NOT_RESIZABLE;

    ~DesktopTest() override
    {
        for (const BMessenger& window : fWindows) {
            if (const BAutolock lock(window); lock.IsLocked())
                lock.Looper()->Quit();
        }
        for (const std::string& title : fTitles)
            fDesktop.WaitUntilGone(title);
    }

    // A window that has not been shown yet, and that goes at the end of the test.
    BWindow* NewWindow(std::string_view title, BRect frame = kFrame, window_look look = B_TITLED_WINDOW_LOOK,
                       uint32 flags = B_NOT_RESIZABLE)
    {
        auto* window = new JournalWindow(fJournal, frame, title, look, flags);
        fWindows.emplace_back(window);
        fTitles.emplace_back(title);
        return window;
    }

    // Returns once the window has the keyboard.
    ShownWindow Show(BWindow* window)
    {
        window->Activate();
        window->Show();
        const ShownWindow shown = fDesktop.WaitFor(window->Name(), window->Frame());
        fDesktop.WaitForFocus(shown);
        return shown;
    }

    bool TurnsColor(BPoint where, rgb_color color)
    {
        return Eventually([&] { return fDesktop.PixelAt(where) == color; });
    }

    static const VirtualDesktop& SharedDesktop()
    {
        static const VirtualDesktop desktop;
        return desktop;
    }

    const VirtualDesktop& fDesktop = SharedDesktop();
    Journal fJournal;

private:
    std::vector<BMessenger> fWindows;
    std::vector<std::string> fTitles;
};
