/*
 * Finds and reaches other programs through sockets named after a signature's hash and a process
 * id. SocketPath builds such a name and FindRunningProgram parses it back, so the two must agree
 * on its form. Nothing is cached: each call checks the directory again and opens its own
 * connection, which ends with the call.
 */
#include "platform/app/RunningPrograms.h"

#include "platform/app/MessageSocket.h"
#include "platform/storage/Directory.h"

#include <charconv>
#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<std::string> SocketDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string path = runtime && runtime[0] == '/' ? std::string(runtime) + "/vesk"
                                                          : "/tmp/vesk-" + std::to_string(geteuid());
    // The result is ignored because the directory usually exists already; the check below decides.
    // It uses lstat so that a symbolic link is refused even when it leads to a proper directory.
    mkdir(path.c_str(), S_IRWXU);

    // Someone else may have made it first, to listen in.
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()
        || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return std::nullopt;
    return path;
}

// What the socket names of all programs with one signature start with. The team follows.
std::string NamePrefix(uint64 signatureHash)
{
    // The dot ends the hash, so the prefix "42." matches "42.1234" but not "421.7".
    return std::to_string(signatureHash) + '.';
}

status_t ConnectTo(const ProgramAddress& program, MessageSocket& socket, bigtime_t timeout)
{
    const std::optional<std::string> path = SocketPath(program);
    return path ? socket.Connect(*path, timeout) : B_BAD_PORT_ID;
}

}  // namespace

// FNV-1a. A hash keeps the socket's path short and free of whatever a signature may hold.
uint64 HashSignature(std::string_view signature)
{
    constexpr uint64 kOffsetBasis = 0xCBF29CE484222325;
    constexpr uint64 kPrime = 0x100000001B3;
    uint64 hash = kOffsetBasis;
    for (const uint8 byte : AsBytes(signature))
        hash = (hash ^ byte) * kPrime;
    return hash;
}

std::optional<std::string> SocketPath(const ProgramAddress& program)
{
    const std::optional<std::string> directory = SocketDirectory();
    if (!directory)
        return std::nullopt;
    return *directory + '/' + NamePrefix(program.signatureHash) + std::to_string(program.team);
}

std::optional<ProgramAddress> FindRunningProgram(std::string_view signature)
{
    const std::optional<std::string> path = SocketDirectory();
    if (!path)
        return std::nullopt;

    const uint64 hash = HashSignature(signature);
    const std::string prefix = NamePrefix(hash);
    BDirectory directory(*path);
    while (const std::optional<BEntry> entry = directory.GetNextEntry()) {
        const std::string name = entry->Name();
        if (!name.starts_with(prefix))
            continue;
        ProgramAddress program{hash};
        // Without digits after the prefix the team stays 0. kill(0, 0) then asks about the
        // caller's own process group and succeeds, so such an entry is not removed.
        std::from_chars(name.data() + prefix.size(), name.data() + name.size(), program.team);
        if (IsProgramRunning(program))
            return program;
        // A process that still exists may be just about to listen.
        if (kill(program.team, 0) != 0 && errno == ESRCH)
            unlink(entry->Path().c_str());
    }
    return std::nullopt;
}

bool IsProgramRunning(const ProgramAddress& program)
{
    MessageSocket socket;
    const status_t status = ConnectTo(program, socket, 0);
    // A timeout still counts as running, so a program that is slow to accept is neither passed
    // over nor has its socket removed by FindRunningProgram.
    return status == B_OK || status == B_TIMED_OUT;
}

status_t SendToProgram(const MessengerAddress& target, const BMessage& message, BMessage* reply,
                       bigtime_t deliveryTimeout, bigtime_t replyTimeout)
{
    MessageSocket socket;
    status_t status = ConnectTo(target.program, socket, deliveryTimeout);
    // The request says whether an answer is wanted. Without one, success means only that the
    // message was sent.
    if (status == B_OK)
        status = socket.Send(Request{target.looper, target.handler, reply != nullptr, message}.Flatten());
    if (status != B_OK || !reply)
        return status;

    ByteBuffer packet;
    status = socket.Receive(&packet, replyTimeout);
    // An empty packet means no answer: the result is B_OK and `reply` is untouched.
    return status != B_OK || packet.empty() ? status : reply->Unflatten(packet);
}
