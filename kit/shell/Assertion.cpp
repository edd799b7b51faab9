/*
 * Formats the message of a failed assertion into the calling thread's own buffer and hands it to
 * the debugger.
 */
#include "kit/shell/Assertion.h"

#include "platform/support/Diagnostics.h"

#include <cstdio>

char* DebugStrPtr()
{
    thread_local char DebuggerStr[kDebugStrSize];
    return DebuggerStr;
}

void AssertionFailed(const char* expression, const char* file, int line)
{
    // A message too long for the buffer is cut, its NUL included.
    std::snprintf(DebugStrPtr(), kDebugStrSize, "Assertion failure: %s, File: %s, Line: %d\n", expression,
                  file, line);
    debugger(DebugStrPtr());
}
