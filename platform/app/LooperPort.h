#pragma once

#include "platform/app/MessageQueue.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class BLooper;

// The part of a looper that other threads hold on to: its queue and its recursive lock. It outlives the
// looper, so sending to or locking a looper that has quit fails where a plain pointer would dangle. For
// platform/app only.
class LooperPort {
public:
    // A new port, locked by the calling thread and known to Find and Newest until Close.
    static std::shared_ptr<LooperPort> Open(BLooper* looper, uint64 token);

    // Both return null when there is no such port.
    static std::shared_ptr<LooperPort> Find(uint64 token);
    static std::shared_ptr<LooperPort> Newest(const LooperPort* except);

    LooperPort(BLooper* looper, uint64 token);

    uint64 Token() const { return fToken; }
    BMessageQueue& Queue() { return fQueue; }

    // Waits for the lock and returns the looper. Once the looper quits only its own thread gets the lock; the
    // others wait until it is destroyed and get null.
    BLooper* Lock();

    // Does nothing on a thread that doesn't hold the lock.
    void Unlock();
    bool IsLocked() const;

    // Makes the calling thread the looper's own.
    void AdoptThread();
    bool IsOwnThread() const;

    // With the lock held: ends the message loop after the current message.
    void BeginQuit();

    // Gives up the lock, however often it was taken, and waits for Close.
    void UnlockAndAwaitClose();

    // The looper is being destroyed.
    void Close();

private:
    const uint64 fToken;
    BMessageQueue fQueue;

    mutable std::mutex fMutex;
    std::condition_variable fChanged;
    BLooper* fLooper;
    std::thread::id fThread;
    std::thread::id fHolder = std::this_thread::get_id();
    int32 fLockCount = 1;
    bool fQuitting = false;
};
