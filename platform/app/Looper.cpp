#include "platform/app/Looper.h"

#include "platform/app/LooperPort.h"

#include <utility>

BLooper::BLooper(std::string_view name) : BHandler(name), fPort(LooperPort::Open(this, Token()))
{
    AddHandler(this);
}

BLooper::~BLooper()
{
    for (const auto& [token, handler] : fHandlers)
        handler->fLooper = nullptr;
    fPort->Close();
}

void BLooper::Run()
{
    fRunning = true;
    std::thread([this] {
        Loop();
        delete this;
    }).detach();
    Unlock();
}

void BLooper::Quit()
{
    const std::shared_ptr<LooperPort> port = fPort;
    if (!port->IsLocked() && !port->Lock())
        return;
    if (!fRunning) {
        delete this;
        return;
    }
    port->BeginQuit();
    if (!port->IsOwnThread())
        port->UnlockAndAwaitClose();
}

bool BLooper::QuitRequested()
{
    return true;
}

void BLooper::Unlock()
{
    // The copy keeps the lock alive should the looper quit as soon as it is free.
    const std::shared_ptr<LooperPort> port = fPort;
    port->Unlock();
}

bool BLooper::IsLocked() const
{
    return fPort->IsLocked();
}

bool BLooper::IsOwnThread() const
{
    return fPort->IsOwnThread();
}

status_t BLooper::PostMessage(const BMessage& message)
{
    // This very message may make the looper quit before the call returns.
    const std::shared_ptr<LooperPort> port = fPort;
    return port->Queue().AddMessage({message, Token(), {}}) ? B_OK : B_BAD_PORT_ID;
}

status_t BLooper::PostMessage(uint32 what)
{
    return PostMessage(BMessage(what));
}

void BLooper::AddHandler(BHandler* handler)
{
    fHandlers[handler->Token()] = handler;
    handler->fLooper = this;
}

void BLooper::RemoveHandler(BHandler* handler)
{
    if (fHandlers.erase(handler->Token()) > 0)
        handler->fLooper = nullptr;
}

BMessage* BLooper::CurrentMessage() const
{
    return fCurrent ? &fCurrent->message : nullptr;
}

void BLooper::SendReply(const BMessage& reply)
{
    if (fCurrent && fCurrent->replyRoute)
        std::exchange(fCurrent->replyRoute, nullptr)(reply);
}

BMessageQueue* BLooper::MessageQueue() const
{
    return &fPort->Queue();
}

void BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
    if (message->what != B_QUIT_REQUESTED || handler != this)
        handler->MessageReceived(message);
    else if (QuitRequested())
        Quit();
}

void BLooper::Loop()
{
    fPort->AdoptThread();
    while (std::optional<Envelope> envelope = fPort->Queue().NextMessage()) {
        fPort->Lock();
        const auto handler = fHandlers.find(envelope->handler);
        // Another thread may have called Quit while this one waited for the lock.
        if (handler != fHandlers.end() && !fPort->Queue().IsClosed()) {
            fCurrent = &*envelope;
            DispatchMessage(&envelope->message, handler->second);
            // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDelete): Quit deletes only a looper that never ran.
            fCurrent = nullptr;
        }
        fPort->Unlock();
    }
    fPort->Lock();
}
