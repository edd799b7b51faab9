#pragma once

#include "platform/app/MessageSocket.h"

#include <memory>
#include <string>
#include <string_view>
#include <thread>

// The thread that takes messages from other programs and queues them for this one's loopers.
class MessageServer {
public:
    // Null when the socket cannot be set up. The program then runs all the same, but cannot be found.
    static std::unique_ptr<MessageServer> Start(std::string_view signature);

    MessageServer(MessageSocket listener, std::string path);
    ~MessageServer();

private:
    void Serve() const;
    static void Deliver(MessageSocket connection, ByteSpan packet);

    const MessageSocket fListener;
    const std::string fPath;
    std::thread fThread;
};
