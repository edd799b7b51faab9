#include "platform/support/Diagnostics.h"

#include <cstdarg>
#include <cstdio>

std::atomic<bool> gDiagnosticsEnabled = true;

void PrintTrace(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
}
