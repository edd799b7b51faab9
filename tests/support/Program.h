#pragma once

#include <string>
#include <vector>

struct Finished {
    int status = -1;  // the exit status, or -1 after a signal
    std::string out;
    std::string err;
};

// Runs a program, looked up on the path, with no input, and waits for it. Throws if it cannot be started.
Finished RunProgram(const std::vector<std::string>& arguments);
