/*
 * Runs loopers on threads of their own and compares a log of strings with the order in which they
 * should handle messages, be asked to quit and be destroyed. The log belongs to the test, while
 * the loopers write to it by reference, so it is declared before the looper or application that
 * uses it. The looper's lock guards it while the looper lives, and the final checks read it once
 * the looper has written its last entry.
 */
#include "platform/app/Application.h"
#include "platform/app/Autolock.h"
#include "platform/app/Invoker.h"

#include <future>
#include <thread>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using Log = std::vector<std::string>;

constexpr uint32 kEcho = 'echo';

// Writes down what happens to it, and answers kEcho.
class Recorder : public BLooper {
public:
    Recorder(std::string_view name, Log& log, int refusals = 0)
        : BLooper(name), fLog(log), fRefusals(refusals)
    {
    }
    ~Recorder() override { fLog.push_back(Name() + " destroyed"); }

    void MessageReceived(BMessage* message) override
    {
        // An echo goes back as its own reply and leaves no entry. Any other message is logged and
        // gets no answer, which a waiting sender sees as B_NO_REPLY.
        if (message->what == kEcho)
            SendReply(*message);
        else
            fLog.push_back(Name() + " got " + std::to_string(message->what)
                           + (IsLocked() ? "" : " unlocked"));
    }

    bool QuitRequested() override
    {
        // The count is compared before it drops: with one refusal, the first call finds 1 and
        // refuses, the second finds 0 and agrees.
        fLog.push_back(Name() + " asked");
        return fRefusals-- <= 0;
    }

private:
    Log& fLog;
    int fRefusals;
};

BMessenger Start(BLooper* looper)
{
    // The messenger is made before Run(), because a running looper may quit and be destroyed,
    // leaving the pointer dangling.
    const BMessenger messenger(looper);
    looper->Run();
    return messenger;
}

uint32 Ask(const BMessenger& target, uint32 what)
{
    BMessage reply;
    EXPECT_EQ(target.SendMessage(BMessage(what), &reply, B_INFINITE_TIMEOUT, B_INFINITE_TIMEOUT), B_OK);
    return reply.what;
}

TEST(Looper, HandlesMessagesInOrderAndAnswersThoseWhoWait)
{
    Log log;
    auto* looper = new Recorder("a", log);
    BInvoker invoker(BMessage(1));
    invoker.SetTarget(looper);
    BMessage other(2);
    invoker.Invoke();
    invoker.Invoke(&other);
    invoker.Invoke();
    EXPECT_NE(looper->MessageQueue()->FindMessage(1, 1), nullptr);
    EXPECT_EQ(looper->MessageQueue()->FindMessage(2, 1), nullptr);

    BMessage reply;
    // The looper does not run yet, so nobody answers in time. The echo stays in the queue and is
    // handled later without a log entry.
    EXPECT_EQ(BMessenger(looper).SendMessage(BMessage(kEcho), &reply, 0, 1000), B_TIMED_OUT);

    const BMessenger messenger = Start(looper);
    EXPECT_EQ(Ask(messenger, kEcho), kEcho);
    EXPECT_EQ(Ask(messenger, 3), B_NO_REPLY);
    looper->Quit();
    EXPECT_THAT(log, ElementsAre("a got 1", "a got 2", "a got 1", "a got 3", "a destroyed"));
    EXPECT_FALSE(messenger.IsValid());
    EXPECT_EQ(invoker.Invoke(), B_BAD_PORT_ID);
}

TEST(Looper, DropsMessagesForAHandlerThatIsGone)
{
    struct Doomed : BHandler {
        void MessageReceived(BMessage*) override { ADD_FAILURE(); }
    };
    Log log;
    auto* looper = new Recorder("a", log);
    {
        Doomed handler;
        looper->AddHandler(&handler);
        EXPECT_EQ(BMessenger(&handler).SendMessage(BMessage(1)), B_OK);
    }
    // The echo waits behind the message for the dead handler, so its answer shows that the looper
    // got past that one.
    EXPECT_EQ(Ask(Start(looper), kEcho), kEcho);
    looper->Quit();
    EXPECT_THAT(log, ElementsAre("a destroyed"));
}

TEST(Looper, MayQuitWhileOtherThreadsKeepLockingIt)
{
    for (int round = 0; round < 100; round++) {
        Log log;
        const BMessenger messenger = Start(new Recorder("a", log));
        const auto useUntilGone = [&] {
            for (;;) {
                // Locking through the messenger fails once the looper is gone. Nobody writes to
                // the log after that, so reading its last entry needs no lock.
                const BAutolock lock(messenger);
                if (!lock.IsLocked())
                    return log.back();
                const BAutolock again(lock.Looper());
                log.push_back(again.Looper()->Name());
                if (log.size() < 20)
                    continue;
                // The looper ends by its own hand in one round and by another's in the next.
                if (round % 2 == 0)
                    lock.Looper()->PostMessage(B_QUIT_REQUESTED);
                else
                    lock.Looper()->Quit();
            }
        };
        std::future<std::string> other = std::async(std::launch::async, useUntilGone);
        EXPECT_EQ(useUntilGone(), "a destroyed");
        EXPECT_EQ(other.get(), "a destroyed");
    }
}

TEST(Application, AsksTheNewestLooperFirstAndStaysWhenOneRefuses)
{
    Log log;
    BApplication application("application/x-test");
    Start(new Recorder("old", log));
    Start(new Recorder("stubborn", log, 1));
    Start(new Recorder("new", log));
    // The first request ends "new" and stops at the refusal of "stubborn", so "old" is not asked.
    // The second finds "stubborn" willing and goes on to "old".
    be_app->PostMessage(B_QUIT_REQUESTED);
    be_app->PostMessage(B_QUIT_REQUESTED);
    application.Run();
    EXPECT_THAT(log, ElementsAre("new asked", "new destroyed", "stubborn asked", "stubborn asked",
                                 "stubborn destroyed", "old asked", "old destroyed"));
}

TEST(Application, TakesALooperThatNeverRanWithIt)
{
    Log log;
    {
        const BApplication application("application/x-test");
        // Nothing deletes this looper here; the application's destructor at the end of the block
        // has to.
        new Recorder("idle", log);
    }
    EXPECT_THAT(log, ElementsAre("idle destroyed"));
    EXPECT_EQ(be_app, nullptr);
}

}  // namespace
