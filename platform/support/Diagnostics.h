#pragma once

#include <atomic>
#include <cstdio>

// The one switch for all traces. It is on until the host turns it off.
extern std::atomic<bool> gDiagnosticsEnabled;

inline bool DiagnosticsEnabled()
{
    return gDiagnosticsEnabled.load(std::memory_order_relaxed);
}

inline void SetDiagnosticsEnabled(bool enabled)
{
    gDiagnosticsEnabled.store(enabled, std::memory_order_relaxed);
}

[[gnu::format(printf, 1, 2), gnu::cold]] void PrintTrace(const char* format, ...);

// While a file is set, traces go to it instead of standard error, for a caller that learns only afterwards
// whether they are worth showing; null prints them again. Set one only while a single thread traces.
void SetTraceFile(std::FILE* file);

// Prints to standard error, as printf would, while diagnostics are on. A macro, so that the arguments are not
// even evaluated while they are off.
#define TRACE(...) (DiagnosticsEnabled() ? PrintTrace(__VA_ARGS__) : void())

// Hands a message to whoever debugs the program: prints it, whatever the switch says, and traps. Without a
// debugger attached, that ends the process.
[[gnu::cold]] void debugger(const char* message);

// Set from a debugger, it makes code call debugger() for oddities that it otherwise passes over.
extern std::atomic<bool> _rtDebugFlag;  // NOLINT(bugprone-reserved-identifier): the platform's name for it
