/*
 * Runs a thread that accepts connections from other programs, reads one packet from each and posts
 * its message to a looper here. Serve keeps the connections that have sent nothing yet and gives
 * the others to Deliver, which closes them or leaves them to the reply route. The destructor shuts
 * the listener down, which Serve sees as POLLHUP, and joins the thread before the members it reads
 * are gone.
 */
#include "platform/app/MessageServer.h"

#include "platform/app/Messenger.h"
#include "platform/app/RunningPrograms.h"

#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A sender writes at once, so more silent connections than this are no use to anyone.
constexpr size_t kMaxSilentConnections = 64;

}  // namespace

std::unique_ptr<MessageServer> MessageServer::Start(std::string_view signature)
{
    const std::optional<std::string> path = SocketPath({HashSignature(signature), getpid()});
    if (!path)
        return nullptr;
    // A dead program may have had our process id.
    unlink(path->c_str());
    MessageSocket listener;
    if (listener.Listen(*path) != B_OK)
        return nullptr;
    return std::make_unique<MessageServer>(std::move(listener), *path);
}

// The thread starts while the members are being set up, so fThread has to stay declared last:
// Serve reads fListener at once.
MessageServer::MessageServer(MessageSocket listener, std::string path)
    : fListener(std::move(listener)), fPath(std::move(path)), fThread(&MessageServer::Serve, this)
{
}

MessageServer::~MessageServer()
{
    unlink(fPath.c_str());
    shutdown(fListener.Descriptor(), SHUT_RDWR);
    fThread.join();
}

void MessageServer::Serve() const
{
    std::vector<MessageSocket> silent;
    for (;;) {
        std::vector<pollfd> watched{{fListener.Descriptor(), POLLIN}};
        for (const MessageSocket& connection : silent)
            watched.push_back({connection.Descriptor(), POLLIN});
        poll(watched.data(), watched.size(), -1);
        if (watched.front().revents & POLLHUP)
            return;

        // The listener doesn't block, so Accept gives a closed socket when another connection woke
        // poll.
        if (MessageSocket connection = fListener.Accept(); connection.IsOpen())
            silent.push_back(std::move(connection));

        // Reading the oldest connection first keeps each sender's messages in order.
        for (MessageSocket& connection : std::exchange(silent, {})) {
            ByteBuffer packet;
            if (connection.Receive(&packet, 0) == B_TIMED_OUT)
                silent.push_back(std::move(connection));
            else
                Deliver(std::move(connection), packet);
        }
        if (silent.size() > kMaxSilentConnections)
            silent.erase(silent.begin());
    }
}

void MessageServer::Deliver(MessageSocket connection, ByteSpan packet)
{
    const std::optional<Request> request = Request::Unflatten(packet);
    if (!request)
        return;
    ReplyRoute route;
    if (request->wantsReply) {
        // std::function needs a callable it can copy, and a socket can only be moved, hence the
        // shared pointer. The last copy of the route closes the connection, which ends the
        // sender's wait if no reply was sent.
        route = [sender = std::make_shared<MessageSocket>(std::move(connection))](const BMessage& reply) {
            sender->Send(reply.Flatten());
        };
    }
    const MessengerAddress target{{.team = getpid()}, request->looper, request->handler};
    BMessenger(target).Post(request->message, std::move(route));
}
