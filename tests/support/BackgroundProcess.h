#pragma once

#include "tests/support/Sandbox.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// Polls until the condition holds. It gives up, and returns false, only after so long that no load
// on the machine explains it.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition);

// A program that runs beside the test. It is ended with this object, or with the test's process.
class BackgroundProcess {
public:
    // The first word is a path, or a name to look for on the PATH.
    explicit BackgroundProcess(const std::vector<std::string>& command);
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;
    ~BackgroundProcess();

    pid_t Id() const { return fId; }
    bool IsRunning();
    // The exit status, or 128 plus the number of a fatal signal. Throws if the program goes on.
    int Wait();
    // What it has written so far to standard output and standard error.
    std::string Output() const;

private:
    TempDirectory fScratch;
    pid_t fId = -1;
    std::optional<int> fStatus;
};
