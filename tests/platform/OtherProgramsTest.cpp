#include "platform/app/MessageSocket.h"
#include "platform/app/Messenger.h"
#include "platform/app/Roster.h"
#include "platform/app/RunningPrograms.h"
#include "tests/support/BrowserDouble.h"
#include "tests/support/RecordingPrograms.h"
#include "tests/support/ScopedVariable.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

BMessage OpenAddress(std::string_view address)
{
    BMessage message(kOpenAddress);
    message.AddString(kUrlField, address);
    return message;
}

fs::path SocketOf(const BMessenger& messenger)
{
    // The address stays in the messenger after the program dies, so the path can still be worked
    // out then.
    return SocketPath(messenger.Address().program).value();
}

TEST(Messenger, ReachesAnotherProgramInOrderAndLearnsThatNoReplyComes)
{
    const BrowserDouble browser;
    EXPECT_FALSE(BMessenger(kOperaSignature).IsValid());
    const BMessenger messenger(kNetPositiveSignature);

    std::string expected;
    for (int number = 0; number < 200; number++) {
        ASSERT_EQ(messenger.SendMessage(OpenAddress(std::to_string(number))), B_OK);
        expected += "browser opens " + std::to_string(number) + "\n";
    }
    BMessage reply;
    // Waiting for the last message also waits for the 200 before it, so the report can be checked
    // at once. The call succeeds even though no reply comes; the reply's code tells that.
    EXPECT_EQ(messenger.SendMessage(OpenAddress("last"), &reply, B_INFINITE_TIMEOUT, B_INFINITE_TIMEOUT),
              B_OK);
    EXPECT_EQ(reply.what, B_NO_REPLY);
    EXPECT_TRUE(browser.HasReported(expected + "browser opens last"));
}

TEST(Messenger, TellsAProgramThatHangsFromOneThatIsDead)
{
    BrowserDouble browser;
    const BMessenger messenger(kNetPositiveSignature);
    browser.Hang();

    BMessage reply;
    EXPECT_EQ(messenger.SendMessage(BMessage(), &reply, B_INFINITE_TIMEOUT, 1000), B_TIMED_OUT);
    status_t status = B_OK;
    // A hung program takes nothing in, so messages pile up until one no longer fits and its
    // delivery times out. Being hung, the program still counts as valid.
    while (status == B_OK)
        status = messenger.SendMessage(BMessage(), 1000);
    EXPECT_EQ(status, B_TIMED_OUT);
    EXPECT_TRUE(messenger.IsValid());

    browser.Crash();
    // A crash leaves the socket file behind, so the file's existence alone does not prove that a
    // program runs. The lookups below must notice this, and the leftover must be gone after them.
    EXPECT_TRUE(fs::exists(SocketOf(messenger)));
    EXPECT_FALSE(messenger.IsValid());
    EXPECT_EQ(messenger.SendMessage(BMessage()), B_BAD_PORT_ID);
    EXPECT_FALSE(BMessenger(kNetPositiveSignature).IsValid());
    EXPECT_FALSE(fs::exists(SocketOf(messenger)));
}

TEST(Messenger, AProgramOutlastsSilentAndSenselessCallers)
{
    const BrowserDouble browser;
    const BMessenger messenger(kNetPositiveSignature);
    // The first 98 connect and say nothing, one sends bytes that are no request, and one asks for
    // a reply from a looper that does not exist. The vector keeps their connections open until the
    // test ends.
    std::vector<MessageSocket> callers(100);
    for (MessageSocket& caller : callers)
        ASSERT_EQ(caller.Connect(SocketOf(messenger), B_INFINITE_TIMEOUT), B_OK);
    callers[98].Send(AsBytes("no message at all"));
    callers[99].Send(Request{.looper = 12345, .handler = 6789, .wantsReply = true}.Flatten());

    messenger.SendMessage(OpenAddress("still there"));
    EXPECT_TRUE(Eventually([&] { return browser.HasReported("browser opens still there"); }));
}

TEST(Messenger, ShunsASocketDirectoryThatOthersCanEnter)
{
    const TempDirectory runtime;
    const ScopedVariable variable("XDG_RUNTIME_DIR", runtime.Path());
    const BrowserDouble browser;
    const BMessenger messenger(kNetPositiveSignature);
    ASSERT_TRUE(messenger.IsValid());

    // The messenger was valid a moment ago, so the send below fails only if the directory is
    // examined again after construction.
    fs::permissions(SocketOf(messenger).parent_path(), fs::perms::others_exec, fs::perm_options::add);
    EXPECT_FALSE(BMessenger(kNetPositiveSignature).IsValid());
    EXPECT_EQ(messenger.SendMessage(OpenAddress("secret")), B_BAD_PORT_ID);
}

TEST(Roster, PassesTheAddressAsOneArgumentAndLeavesNoZombie)
{
    RecordingPrograms programs({"xdg-open", "opera"});
    const ScopedVariable path("PATH", programs.Path());
    const struct {
        std::string_view signature;
        BMessage message;
        std::string_view call;
    } cases[] = {
        {kNetPositiveSignature, OpenAddress("http://a/b c;$(d) '*'"), "xdg-open <http://a/b c;$(d) '*'>"},
        {kOperaSignature, OpenAddress("http://a"), "opera <http://a>"},
        {kNetPositiveSignature, BMessage(kOpenAddress), "xdg-open <about:blank>"},
    };
    for (const auto& [signature, message, call] : cases) {
        EXPECT_EQ(be_roster->Launch(signature, message), B_OK);
        EXPECT_EQ(programs.NextCall(), call);
    }

    siginfo_t child;
    // With these flags, waitid returns 0 while a child runs or waits as a zombie, and fails once
    // there are no children. WNOWAIT keeps the test from collecting the zombie itself.
    EXPECT_TRUE(Eventually([&] { return waitid(P_ALL, 0, &child, WEXITED | WNOHANG | WNOWAIT) != 0; }));
}

TEST(Roster, RefusesOptionsAndUnknownOrMissingPrograms)
{
    const RecordingPrograms programs({"xdg-open"});
    const ScopedVariable path("PATH", programs.Path());
    // An address that begins with a dash would reach the program as an option. The next two calls
    // fail for other reasons: a known signature whose program is not on PATH, and a program name
    // that is not a signature.
    EXPECT_EQ(be_roster->Launch(kNetPositiveSignature, OpenAddress("--manual")), B_BAD_VALUE);
    EXPECT_EQ(be_roster->Launch(kOperaSignature, OpenAddress("http://a")), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(be_roster->Launch("xdg-open", OpenAddress("http://a")), B_ENTRY_NOT_FOUND);
}

}  // namespace
