#pragma once

#include <memory>

class BLooper;
class BMessenger;
class LooperPort;

// Holds a looper's lock for a scope. The looper may be told to Quit inside that scope.
class BAutolock {
public:
    // For a looper that cannot be gone yet. Null locks nothing.
    explicit BAutolock(BLooper* looper);

    // For a looper that may have quit: locks the one behind the messenger, if it is in this program and still
    // there.
    explicit BAutolock(const BMessenger& messenger);

    BAutolock(const BAutolock&) = delete;
    BAutolock& operator=(const BAutolock&) = delete;
    ~BAutolock();

    bool IsLocked() const { return fLooper != nullptr; }

    // The locked looper, or null.
    BLooper* Looper() const { return fLooper; }

private:
    explicit BAutolock(std::shared_ptr<LooperPort> port);

    const std::shared_ptr<LooperPort> fPort;
    BLooper* const fLooper;
};
