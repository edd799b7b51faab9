#pragma once

#include "platform/support/Types.h"

#include <string>
#include <string_view>

class BLooper;
class BMessage;

// Something that receives messages, on the thread of the looper it was added to and with that looper locked.
class BHandler {
public:
    explicit BHandler(std::string_view name = {});
    BHandler(const BHandler&) = delete;
    BHandler& operator=(const BHandler&) = delete;

    // Leaves the looper, which must be locked.
    virtual ~BHandler();

    // The message belongs to the looper and lasts for the call. The default drops it.
    virtual void MessageReceived(BMessage* message);

    const std::string& Name() const { return fName; }

    // Null while the handler belongs to no looper.
    BLooper* Looper() const { return fLooper; }

    // Names this handler in messages. Later handlers have higher tokens; none is 0 and none is used twice.
    uint64 Token() const { return fToken; }

private:
    friend class BLooper;

    const std::string fName;
    const uint64 fToken;
    BLooper* fLooper = nullptr;
};
