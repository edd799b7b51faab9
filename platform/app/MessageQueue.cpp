/*
 * Passes messages to the looper's thread under one mutex, where NextMessage sleeps until
 * AddMessage or Close wakes it; waking one thread is enough, since no other takes messages.
 */
#include "platform/app/MessageQueue.h"

bool BMessageQueue::AddMessage(Envelope envelope)
{
    const std::lock_guard guard(fMutex);
    if (fClosed)
        return false;
    // Adding to the end of a deque leaves the other elements where they are, so FindMessage's
    // pointer survives it.
    fEnvelopes.push_back(std::move(envelope));
    fChanged.notify_one();
    return true;
}

std::optional<Envelope> BMessageQueue::NextMessage()
{
    std::unique_lock guard(fMutex);
    fChanged.wait(guard, [this] { return fClosed || !fEnvelopes.empty(); });
    if (fClosed)
        return std::nullopt;
    Envelope next = std::move(fEnvelopes.front());
    fEnvelopes.pop_front();
    return next;
}

const BMessage* BMessageQueue::FindMessage(uint32 what, int32 index) const
{
    const std::lock_guard guard(fMutex);
    for (const Envelope& envelope : fEnvelopes) {
        // The index drops only on a match, so 1 passes over the first match and returns the
        // second.
        if (envelope.message.what == what && index-- == 0)
            return &envelope.message;
    }
    return nullptr;
}

void BMessageQueue::Close()
{
    const std::lock_guard guard(fMutex);
    fClosed = true;
    fEnvelopes.clear();
    fChanged.notify_one();
}

bool BMessageQueue::IsClosed() const
{
    const std::lock_guard guard(fMutex);
    return fClosed;
}
