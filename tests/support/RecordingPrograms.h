#pragma once

#include "tests/support/Sandbox.h"

#include <string>
#include <vector>

// A directory, to be used as the whole PATH, of programs that only write down how they were called.
class RecordingPrograms {
public:
    explicit RecordingPrograms(const std::vector<std::string>& names);

    std::string Path() const { return fDirectory.Path(); }

    // Waits for the next call and returns it as "name <first argument> <second argument>...". Throws if none
    // comes.
    std::string NextCall();

private:
    TempDirectory fDirectory;
    size_t fConsumed = 0;
};
