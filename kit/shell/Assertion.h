#pragma once

#include <cstddef>

// The buffer in which the message of a failed assertion is made. Each thread has its own.
constexpr size_t kDebugStrSize = 1024;
char* DebugStrPtr();

[[gnu::cold]] void AssertionFailed(const char* expression, const char* file, int line);

// Stops in the debugger unless the condition holds. For the program's own consistency only: what a file can
// bring about is a status, never an assertion.
#define ASSERT(condition) ((condition) ? void() : AssertionFailed(#condition, __FILE_NAME__, __LINE__))
