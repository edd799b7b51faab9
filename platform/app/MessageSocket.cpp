/*
 * Sends and receives whole packets over Unix sockets, and packs a Request into one. Listen and
 * Accept serve the receiving program, Connect the sending one; after that either side uses Send
 * and Receive. SOCK_SEQPACKET keeps packets apart, so no length goes before them. A socket owns
 * its descriptor and closes it when destroyed, and a move hands it over.
 */
#include "platform/app/MessageSocket.h"

#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr bigtime_t kSecond = 1'000'000;
constexpr bigtime_t kNanosecondsPerMicrosecond = 1000;

// Calls `call`, which is bind or connect, with the address of `path`.
int CallWithAddress(decltype(connect) call, int descriptor, const std::string& path)
{
    // The fields not named are zeroed, which ends the copied path with a zero byte. The test below
    // keeps room for it: of 108 bytes, a path may fill 107.
    sockaddr_un address{.sun_family = AF_UNIX};
    if (path.size() >= sizeof(address.sun_path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    path.copy(address.sun_path, path.size());
    return TEMP_FAILURE_RETRY(call(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
}

}  // namespace

ByteBuffer Request::Flatten() const
{
    return ByteWriter().U64(looper).U64(handler).U8(wantsReply).Bytes(message.Flatten()).Take();
}

std::optional<Request> Request::Unflatten(ByteSpan packet)
{
    ByteCursor in(packet);
    Request request{in.U64(), in.U64(), in.U8() != 0};
    if (request.message.Unflatten(in.Bytes(in.Remaining())) != B_OK)
        return std::nullopt;
    return request;
}

MessageSocket::MessageSocket(MessageSocket&& other) noexcept
    : fDescriptor(std::exchange(other.fDescriptor, -1))
{
}

MessageSocket& MessageSocket::operator=(MessageSocket&& other) noexcept
{
    std::swap(fDescriptor, other.fDescriptor);
    return *this;
}

MessageSocket::~MessageSocket()
{
    if (IsOpen())
        close(fDescriptor);
}

status_t MessageSocket::Listen(const std::string& path)
{
    *this = MessageSocket(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!IsOpen() || CallWithAddress(bind, fDescriptor, path) != 0 || listen(fDescriptor, SOMAXCONN) != 0)
        return StatusFromErrno(errno);
    return B_OK;
}

MessageSocket MessageSocket::Accept() const
{
    // An accepted socket doesn't take over the listener's non-blocking mode; Send and Receive ask
    // for it on each call.
    return MessageSocket(accept4(fDescriptor, nullptr, nullptr, SOCK_CLOEXEC));
}

status_t MessageSocket::Connect(const std::string& path, bigtime_t timeout)
{
    // The kernel reads a time-out of zero as none at all.
    const int waiting = timeout > 0 ? 0 : SOCK_NONBLOCK;
    *this = MessageSocket(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | waiting, 0));
    if (!IsOpen())
        return StatusFromErrno(errno);
    if (timeout > 0 && timeout != B_INFINITE_TIMEOUT) {
        // SO_SNDTIMEO also limits connect. 1,500,000 microseconds become 1 second and 500,000
        // microseconds.
        const timeval limit{timeout / kSecond, timeout % kSecond};
        setsockopt(fDescriptor, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    }
    if (CallWithAddress(connect, fDescriptor, path) == 0)
        return B_OK;
    return errno == EAGAIN ? B_TIMED_OUT : B_BAD_PORT_ID;
}

// A connection carries one packet each way, so there is always room for it.
status_t MessageSocket::Send(ByteSpan packet) const
{
    // With MSG_NOSIGNAL a receiver that has hung up yields an error instead of ending this program
    // with SIGPIPE.
    if (send(fDescriptor, packet.data(), packet.size(), MSG_DONTWAIT | MSG_NOSIGNAL) < 0)
        return StatusFromErrno(errno);
    return B_OK;
}

status_t MessageSocket::Receive(ByteBuffer* packet, bigtime_t timeout) const
{
    packet->clear();
    pollfd watched{fDescriptor, POLLIN};
    const timespec limit{timeout / kSecond, timeout % kSecond * kNanosecondsPerMicrosecond};
    if (TEMP_FAILURE_RETRY(ppoll(&watched, 1, timeout == B_INFINITE_TIMEOUT ? nullptr : &limit, nullptr))
        == 0)
        return B_TIMED_OUT;

    // The sender's socket buffer bounds the size of a packet.
    const ssize_t size = recv(fDescriptor, nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    // The size came from a look at the packet (MSG_PEEK), which is still there to be read. Zero or
    // an error leaves `packet` empty, and the caller gets B_OK.
    if (size > 0) {
        packet->resize(size_t(size));
        if (recv(fDescriptor, packet->data(), packet->size(), MSG_DONTWAIT) != size)
            return B_IO_ERROR;
    }
    return B_OK;
}
