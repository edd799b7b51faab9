/*
 * Formats traces to a stream that can be swapped at run time, with standard error standing in
 * while none is set.
 */
#include "platform/support/Diagnostics.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>

std::atomic<bool> gDiagnosticsEnabled = true;
std::atomic<bool> _rtDebugFlag = false;

namespace {

std::atomic<std::FILE*> gTraceFile = nullptr;

}  // namespace

void PrintTrace(const char* format, ...)
{
    // Loaded once, so the null test and the write use the same stream.
    std::FILE* file = gTraceFile.load();
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file ? file : stderr, format, arguments);
    va_end(arguments);
}

void SetTraceFile(std::FILE* file)
{
    gTraceFile.store(file);
}

void debugger(const char* message)
{
    std::fputs(message, stderr);
    std::raise(SIGTRAP);
}
