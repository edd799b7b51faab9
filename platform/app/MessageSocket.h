#pragma once

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/app/MessengerAddress.h"

#include <optional>
#include <string>
#include <string_view>

// How messages travel between programs; docs/messages.md gives the whole picture. For platform/app only.

// One message for a handler of the receiving program.
struct Request {
    uint64 looper = MessengerAddress::kApplication;
    uint64 handler = MessengerAddress::kApplication;
    bool wantsReply = false;
    BMessage message;

    ByteBuffer Flatten() const;
    static std::optional<Request> Unflatten(ByteSpan packet);
};

// A Unix socket that carries whole packets. No call waits unless it takes a time-out.
class MessageSocket {
public:
    // Not open.
    MessageSocket() = default;
    MessageSocket(MessageSocket&& other) noexcept;
    MessageSocket& operator=(MessageSocket&& other) noexcept;
    ~MessageSocket();

    [[nodiscard]] status_t Listen(const std::string& path);

    // The next connection to a listening socket; not open when there is none.
    MessageSocket Accept() const;

    // B_TIMED_OUT when the program is there but takes no more connections, B_BAD_PORT_ID when it is gone.
    [[nodiscard]] status_t Connect(const std::string& path, bigtime_t timeout);

    status_t Send(ByteSpan packet) const;

    // Gives an empty packet when the other side has hung up.
    [[nodiscard]] status_t Receive(ByteBuffer* packet, bigtime_t timeout) const;

    bool IsOpen() const { return fDescriptor >= 0; }
    int Descriptor() const { return fDescriptor; }

private:
    explicit MessageSocket(int descriptor) : fDescriptor(descriptor) {}

    int fDescriptor = -1;
};
