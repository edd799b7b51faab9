/*
 * Starts a program with fork and exec, sends its output to a scratch file and follows it by
 * polling. IsRunning() is where the exit status is normally collected; Wait() and the destructor
 * poll it through Eventually().
 */
#include "tests/support/BackgroundProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr auto kPatience = 60s;
constexpr int kCannotRun = 127;
constexpr int kKilledBySignal = 128;

}  // namespace

bool Eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The pauses run 1, 2, 4, 8, 16 and then 20 ms, so quick conditions return fast and slow ones
    // cost little.
    for (auto pause = 1ms; !condition(); pause = std::min(2 * pause, 20ms)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(pause);
    }
    return true;
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& command)
{
    // The extra element stays null, which ends the list for execvp.
    std::vector<char*> arguments(command.size() + 1);
    std::ranges::transform(command, arguments.begin(),
                           [](const std::string& word) { return const_cast<char*>(word.c_str()); });
    const int output = open((fScratch / "output").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    fId = fork();
    if (fId == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execvp(arguments.front(), arguments.data());
        _exit(kCannotRun);
    }
    close(output);
    if (fId < 0)
        throw std::runtime_error("cannot start " + command.front());
}

BackgroundProcess::~BackgroundProcess()
{
    if (!IsRunning())
        return;
    kill(fId, SIGTERM);
    // A stopped process does not act on SIGTERM until it is continued.
    kill(fId, SIGCONT);
    if (!Eventually([this] { return !IsRunning(); })) {
        kill(fId, SIGKILL);
        waitpid(fId, nullptr, 0);
    }
}

bool BackgroundProcess::IsRunning()
{
    int status = 0;
    // A child can be reaped once, so the status is kept and waitpid is not called again. Death by
    // SIGKILL, signal 9, gives 128 + 9 = 137.
    if (!fStatus && waitpid(fId, &status, WNOHANG) == fId)
        fStatus = WIFEXITED(status) ? WEXITSTATUS(status) : kKilledBySignal + WTERMSIG(status);
    return !fStatus;
}

int BackgroundProcess::Wait()
{
    if (!Eventually([this] { return !IsRunning(); }) || !fStatus)
        throw std::runtime_error("a program does not end; its output: " + Output());
    return *fStatus;
}

std::string BackgroundProcess::Output() const
{
    return ReadFile(fScratch / "output");
}
