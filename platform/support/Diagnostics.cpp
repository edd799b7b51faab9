#include "platform/support/Diagnostics.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>

std::atomic<bool> gDiagnosticsEnabled = true;
std::atomic<bool> _rtDebugFlag = false;

void PrintTrace(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
}

void debugger(const char* message)
{
    std::fputs(message, stderr);
    std::raise(SIGTRAP);
}
