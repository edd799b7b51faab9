/*
 * Delivers a message to a handler by its address. The team decides the way: another program's
 * process id leads to SendToProgram, our own leads through LocalPort and Post into a looper's
 * queue, and kFileManagerTeam leads to OpenInFileManager. For a local reply, the sender waits on a
 * future that is filled when the last copy of the reply route is gone.
 */
#include "platform/app/Messenger.h"

#include "platform/app/Application.h"
#include "platform/app/DesktopPrograms.h"
#include "platform/app/LooperPort.h"
#include "platform/app/Roster.h"
#include "platform/app/RunningPrograms.h"

#include <future>

#include <unistd.h>

namespace {

// The desktop's file manager is no process that we know.
constexpr int32 kFileManagerTeam = -1;

// Hands over its reply when the route that holds it is destroyed, so an unused route ends the wait too.
struct PendingReply {
    ~PendingReply() { promise.set_value(std::move(reply)); }

    std::promise<BMessage> promise;
    // The reply lies here until then, so of several given the last one counts.
    BMessage reply{B_NO_REPLY};
};

}  // namespace

BMessenger::BMessenger(const BHandler* handler)
{
    if (handler && handler->Looper()) {
        const ProgramAddress self{be_app ? HashSignature(be_app->Signature()) : 0, getpid()};
        fAddress = {self, handler->Looper()->Token(), handler->Token()};
    }
}

BMessenger::BMessenger(std::string_view signature)
{
    if (const std::optional<ProgramAddress> program = FindRunningProgram(signature))
        fAddress.program = *program;
    else if (signature == kTrackerSignature)
        fAddress.program.team = kFileManagerTeam;
}

bool BMessenger::IsValid() const
{
    if (fAddress.program.team == kFileManagerTeam)
        return true;
    return IsRemote() ? IsProgramRunning(fAddress.program) : LocalPort() != nullptr;
}

status_t BMessenger::SendMessage(const BMessage& message, bigtime_t deliveryTimeout) const
{
    if (fAddress.program.team == kFileManagerTeam)
        return OpenInFileManager(message);
    return IsRemote() ? SendToProgram(fAddress, message, nullptr, deliveryTimeout, 0)
                      : Post(message, nullptr);
}

status_t BMessenger::SendMessage(const BMessage& message, BMessage* reply, bigtime_t deliveryTimeout,
                                 bigtime_t replyTimeout) const
{
    *reply = BMessage(B_NO_REPLY);
    if (fAddress.program.team == kFileManagerTeam)
        return OpenInFileManager(message);
    if (IsRemote())
        return SendToProgram(fAddress, message, reply, deliveryTimeout, replyTimeout);

    auto pending = std::make_shared<PendingReply>();
    // The future has to be taken before `pending` moves into the route. After that only the route
    // owns it, so destroying the route is what gives the answer; a reference kept here would hold
    // the wait open.
    std::future<BMessage> answer = pending->promise.get_future();
    const status_t status =
        Post(message, [pending = std::move(pending)](const BMessage& given) { pending->reply = given; });
    if (status != B_OK)
        return status;
    if (replyTimeout != B_INFINITE_TIMEOUT
        && answer.wait_for(std::chrono::microseconds(replyTimeout)) == std::future_status::timeout)
        return B_TIMED_OUT;
    *reply = answer.get();
    // An unused route gives B_OK too, with a reply whose code is B_NO_REPLY.
    return B_OK;
}

bool BMessenger::IsRemote() const
{
    return fAddress.program.team > 0 && fAddress.program.team != getpid();
}

std::shared_ptr<LooperPort> BMessenger::LocalPort() const
{
    if (fAddress.program.team != getpid())
        return nullptr;
    const bool application = fAddress.looper == MessengerAddress::kApplication && be_app;
    return LooperPort::Find(application ? be_app->Token() : fAddress.looper);
}

status_t BMessenger::Post(const BMessage& message, ReplyRoute replyRoute) const
{
    const std::shared_ptr<LooperPort> port = LocalPort();
    if (!port)
        return B_BAD_PORT_ID;
    const uint64 handler =
        fAddress.handler == MessengerAddress::kApplication ? port->Token() : fAddress.handler;
    // Holding the port keeps its queue alive if the looper closes meanwhile; AddMessage then
    // returns false, and the sender sees the same error as for a missing port.
    return port->Queue().AddMessage({message, handler, std::move(replyRoute)}) ? B_OK : B_BAD_PORT_ID;
}
