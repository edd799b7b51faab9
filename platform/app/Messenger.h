#pragma once

#include "platform/app/AppDefs.h"
#include "platform/app/MessageQueue.h"
#include "platform/app/MessengerAddress.h"

#include <memory>
#include <string_view>

class BHandler;
class LooperPort;

// The address of a handler in this program or another of the same user. It is a plain value that any thread
// may use, and it stays safe after its target is gone: sending then fails with B_BAD_PORT_ID.
class BMessenger {
public:
    BMessenger() = default;

    // Invalid when the handler is null or belongs to no looper.
    explicit BMessenger(const BHandler* handler);

    // The application object of a running program with this signature; invalid when none runs. The file
    // manager's signature always gives a messenger, which stands for the desktop's own file manager.
    explicit BMessenger(std::string_view signature);

    explicit BMessenger(const MessengerAddress& address) : fAddress(address) {}

    const MessengerAddress& Address() const { return fAddress; }

    // Whether the target's looper, or for another program that program, still runs.
    bool IsValid() const;

    // Sends a copy. Only delivery to another program can wait, and fail with B_TIMED_OUT. Times are
    // microseconds.
    status_t SendMessage(const BMessage& message, bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT) const;

    // Also waits for the answer, or fails with B_TIMED_OUT. A message that the target has handled or dropped
    // without answering yields a reply with the code B_NO_REPLY.
    status_t SendMessage(const BMessage& message, BMessage* reply, bigtime_t deliveryTimeout,
                         bigtime_t replyTimeout) const;

private:
    friend class BAutolock;
    friend class MessageServer;

    bool IsRemote() const;
    std::shared_ptr<LooperPort> LocalPort() const;
    status_t Post(const BMessage& message, ReplyRoute replyRoute) const;

    MessengerAddress fAddress;
};
