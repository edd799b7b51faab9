/*
 * Runs the browser_double program and steers it with signals, reading what it did from its
 * captured output. The constructor waits for "ready" before a test can send anything.
 */
#include "tests/support/BrowserDouble.h"

#include <csignal>
#include <stdexcept>

#include <sys/wait.h>

namespace {

std::vector<std::string> Command(std::vector<std::string> titles, std::string_view signature)
{
    titles.insert(titles.begin(), {BuildPath("tests/support/browser_double"), std::string(signature)});
    return titles;
}

}  // namespace

BrowserDouble::BrowserDouble(std::vector<std::string> titles, std::string_view signature)
    : fProcess(Command(std::move(titles), signature))
{
    if (!Eventually([this] { return HasReported("ready"); }))
        throw std::runtime_error("the browser double does not start: " + fProcess.Output());
}

bool BrowserDouble::HasReported(std::string_view lines) const
{
    // The added newlines make whole lines match, the first one included.
    return ("\n" + fProcess.Output()).find("\n" + std::string(lines) + "\n") != std::string::npos;
}

void BrowserDouble::Hang() const
{
    kill(fProcess.Id(), SIGSTOP);
    // Returns once the process has really stopped, not merely been signalled.
    waitpid(fProcess.Id(), nullptr, WUNTRACED);
}

void BrowserDouble::Recover() const
{
    kill(fProcess.Id(), SIGCONT);
}

void BrowserDouble::Crash()
{
    kill(fProcess.Id(), SIGKILL);
    fProcess.Wait();
}
