#pragma once

#include <atomic>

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

// Prints to standard error, as printf would, while diagnostics are on. A macro, so that the arguments are not
// even evaluated while they are off.
#define TRACE(...) (DiagnosticsEnabled() ? PrintTrace(__VA_ARGS__) : void())
