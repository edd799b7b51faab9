#pragma once

#include "platform/app/Autolock.h"
#include "platform/app/Messenger.h"

#include <mutex>

// The two ways in which one thread reaches a window that another may close at any moment.
//
// Locks are taken in one order: the application, the preferences or About window, the trigger, the strip.
// Against that order a thread uses only those operations of a window that need no lock.

// A pointer that the window itself clears before it goes. For operations that don't take that window's lock.
template <typename Window>
class LBWindowPointer {
public:
    void Set(Window* window)
    {
        const std::lock_guard guard(fMutex);
        fWindow = window;
    }

    // Calls `use` with the window, which cannot go meanwhile. Returns false when there is none.
    template <typename Use>
    bool With(Use use) const
    {
        const std::lock_guard guard(fMutex);
        if (fWindow)
            use(*fWindow);
        return fWindow != nullptr;
    }

private:
    mutable std::mutex fMutex;
    Window* fWindow = nullptr;
};

// Calls `use` with the window behind the messenger locked, unless that window has closed.
template <typename Window, typename Use>
void WithLockedWindow(const BMessenger& window, Use use)
{
    if (const BAutolock lock(window); lock.IsLocked())
        use(static_cast<Window&>(*lock.Looper()));
}
