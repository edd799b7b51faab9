#pragma once

#include "platform/app/AppDefs.h"
#include "platform/app/Handler.h"
#include "platform/app/MessageQueue.h"

#include <map>
#include <memory>

class LooperPort;

// A thread that hands queued messages to handlers, one at a time, while it holds a recursive lock.
//
// A looper owns itself: create it with `new` and end it with Quit. It is born locked by the creating thread,
// and Run releases that lock. From then on it may quit at any moment, so another thread that cannot rule that
// out keeps a BMessenger in place of a pointer, and locks through BAutolock.
class BLooper : public BHandler {
public:
    explicit BLooper(std::string_view name = {});
    ~BLooper() override;

    // Starts the thread and releases the creator's lock. Call it once.
    virtual void Run();

    // Drops the waiting messages and destroys the looper. On the looper's own thread that happens when the
    // current message has been handled. On another thread the call returns after the destruction, which also
    // ends the caller's hold on the lock.
    virtual void Quit();

    // Asked on B_QUIT_REQUESTED and when the application quits; Quit follows unless it returns false.
    virtual bool QuitRequested();

    // Whether the calling thread holds the lock, which BAutolock takes.
    bool IsLocked() const;

    // Whether the calling thread is the one that runs the message loop.
    bool IsOwnThread() const;

    // Queues a copy for the looper itself. Needs no lock and never waits.
    status_t PostMessage(const BMessage& message);
    status_t PostMessage(uint32 what);

    // Handlers are not owned. Messages for one that has left are dropped. Both need the lock.
    void AddHandler(BHandler* handler);
    void RemoveHandler(BHandler* handler);

    // The message being handled, or null. For the looper's own thread.
    BMessage* CurrentMessage() const;

    // Answers the current message, if its sender waits and has no answer yet.
    void SendReply(const BMessage& reply);

    BMessageQueue* MessageQueue() const;

protected:
    // Sees every message first. The default handles B_QUIT_REQUESTED and gives the rest to the handler.
    virtual void DispatchMessage(BMessage* message, BHandler* handler);

private:
    friend class BApplication;
    friend class BAutolock;

    // Runs on the calling thread until the looper quits, and returns with the lock held.
    void Loop();
    void Unlock();

    const std::shared_ptr<LooperPort> fPort;
    std::map<uint64, BHandler*> fHandlers;
    Envelope* fCurrent = nullptr;
    bool fRunning = false;
};
