#pragma once

#include "platform/app/Message.h"
#include "platform/app/Messenger.h"

#include <optional>

// A message together with the place to send it: what a control or a menu item does when it is used.
class BInvoker {
public:
    explicit BInvoker(std::optional<BMessage> message = std::nullopt) : fMessage(std::move(message)) {}
    virtual ~BInvoker() = default;

    // Null when the invoker has no message.
    BMessage* Message() { return fMessage ? &*fMessage : nullptr; }
    const BMessage* Message() const { return fMessage ? &*fMessage : nullptr; }

    // The handler must already belong to a looper.
    void SetTarget(const BHandler* handler) { fTarget = BMessenger(handler); }
    const BMessenger& Messenger() const { return fTarget; }

    // Sends a copy of `message`, or else of the invoker's own, to the target without waiting for it to be
    // handled. B_BAD_VALUE when there is neither.
    virtual status_t Invoke(BMessage* message = nullptr);

private:
    std::optional<BMessage> fMessage;
    BMessenger fTarget;
};
