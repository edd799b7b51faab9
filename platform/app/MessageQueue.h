#pragma once

#include "platform/app/Message.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

// Takes a reply to a waiting sender. Destroying it unused tells the sender that none will come.
using ReplyRoute = std::function<void(const BMessage& reply)>;

// A message on its way to a handler.
struct Envelope {
    BMessage message;
    uint64 handler = 0;     // the handler's token
    ReplyRoute replyRoute;  // empty when the sender does not wait
};

// The messages that wait for a looper, oldest first. Any thread may add; only the looper's thread takes and
// looks.
class BMessageQueue {
public:
    // Returns false once the queue is closed.
    bool AddMessage(Envelope envelope);

    // Waits for a message. Returns none once the queue is closed.
    std::optional<Envelope> NextMessage();

    // The waiting message with this code that has `index` others like it before it, or null. It stays valid
    // until the looper takes its next message.
    const BMessage* FindMessage(uint32 what, int32 index) const;

    // Drops the waiting messages and refuses further ones. The looper must be locked.
    void Close();
    bool IsClosed() const;

private:
    mutable std::mutex fMutex;
    std::condition_variable fChanged;
    std::deque<Envelope> fEnvelopes;
    bool fClosed = false;
};
