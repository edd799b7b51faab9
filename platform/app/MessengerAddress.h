#pragma once

#include "platform/support/Types.h"

// A running program.
struct ProgramAddress {
    uint64 signatureHash = 0;
    int32 team = 0;  // the process id; 0 is no program
};

// A handler in a running program, in a form that means the same in every process.
struct MessengerAddress {
    // In place of both tokens: the program's application object.
    static constexpr uint64 kApplication = 0;

    ProgramAddress program;
    uint64 looper = kApplication;
    uint64 handler = kApplication;
};
