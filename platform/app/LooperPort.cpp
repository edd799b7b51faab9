/*
 * Keeps a table of ports, keyed by token, and gives each port a recursive lock that outlasts its
 * looper. Open lists a port already locked by the caller; Close strikes it off and clears the
 * looper pointer, which ends the waiting. BeginQuit has to come before UnlockAndAwaitClose, or
 * another waiting thread could take the lock as it is let go. The table's mutex and a port's own
 * mutex are never held together.
 */
#include "platform/app/LooperPort.h"

#include <map>

namespace {

struct OpenPorts {
    std::mutex mutex;
    std::map<uint64, std::shared_ptr<LooperPort>, std::greater<>> byToken;  // the newest first
};

OpenPorts& Ports()
{
    static OpenPorts ports;
    return ports;
}

}  // namespace

std::shared_ptr<LooperPort> LooperPort::Open(BLooper* looper, uint64 token)
{
    const std::lock_guard guard(Ports().mutex);
    return Ports().byToken[token] = std::make_shared<LooperPort>(looper, token);
}

std::shared_ptr<LooperPort> LooperPort::Find(uint64 token)
{
    const std::lock_guard guard(Ports().mutex);
    const auto found = Ports().byToken.find(token);
    return found != Ports().byToken.end() ? found->second : nullptr;
}

std::shared_ptr<LooperPort> LooperPort::Newest(const LooperPort* except)
{
    const std::lock_guard guard(Ports().mutex);
    for (const auto& [token, port] : Ports().byToken) {
        if (port.get() != except)
            return port;
    }
    return nullptr;
}

LooperPort::LooperPort(BLooper* looper, uint64 token) : fToken(token), fLooper(looper) {}

BLooper* LooperPort::Lock()
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock guard(fMutex);
    // A nested call passes on fHolder and takes the count from 1 to 2, so two Unlocks are then
    // needed.
    fChanged.wait(guard, [&] {
        return !fLooper || fHolder == self || (fLockCount == 0 && (!fQuitting || fThread == self));
    });
    if (fLooper) {
        fHolder = self;
        ++fLockCount;
    }
    return fLooper;
}

void LooperPort::Unlock()
{
    const std::lock_guard guard(fMutex);
    // A thread without the lock stops at the first test, before it can lower the holder's count.
    if (fHolder != std::this_thread::get_id() || --fLockCount > 0)
        return;
    fHolder = {};
    // Waiters have different conditions, so waking just one could pick a thread that must go on
    // waiting.
    fChanged.notify_all();
}

bool LooperPort::IsLocked() const
{
    const std::lock_guard guard(fMutex);
    return fHolder == std::this_thread::get_id();
}

void LooperPort::AdoptThread()
{
    const std::lock_guard guard(fMutex);
    fThread = std::this_thread::get_id();
}

bool LooperPort::IsOwnThread() const
{
    const std::lock_guard guard(fMutex);
    return fThread == std::this_thread::get_id();
}

void LooperPort::BeginQuit()
{
    fQueue.Close();
    const std::lock_guard guard(fMutex);
    fQuitting = true;
}

void LooperPort::UnlockAndAwaitClose()
{
    std::unique_lock guard(fMutex);
    fHolder = {};
    fLockCount = 0;
    fChanged.notify_all();
    fChanged.wait(guard, [this] { return !fLooper; });
}

void LooperPort::Close()
{
    fQueue.Close();
    {
        const std::lock_guard guard(Ports().mutex);
        Ports().byToken.erase(fToken);
    }
    const std::lock_guard guard(fMutex);
    fLooper = nullptr;
    fHolder = {};
    fLockCount = 0;
    fChanged.notify_all();
}
