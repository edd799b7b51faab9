/*
 * Wraps isatty() and signal(); with SIGXFSZ ignored, an oversized write fails with EFBIG.
 */
#include "platform/support/Console.h"

#include <csignal>

#include <unistd.h>

bool IsTerminal(std::FILE* stream)
{
    return isatty(fileno(stream)) != 0;
}

void ReportFileSizeLimitAsError()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
