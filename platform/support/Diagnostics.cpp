#include "platform/support/Diagnostics.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>

std::atomic<bool> gDiagnosticsEnabled = true;
std::atomic<bool> _rtDebugFlag = false;

namespace {

std::atomic<std::string*> gTraceSink = nullptr;

}  // namespace

void PrintTrace(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    if (std::string* sink = gTraceSink.load()) {
        std::va_list measuring;
        va_copy(measuring, arguments);
        const int length = std::vsnprintf(nullptr, 0, format, measuring);
        va_end(measuring);
        if (length > 0) {
            const size_t start = sink->size();
            sink->resize(start + size_t(length) + 1);
            std::vsnprintf(sink->data() + start, size_t(length) + 1, format, arguments);
            sink->resize(start + size_t(length));
        }
    } else {
        std::vfprintf(stderr, format, arguments);
    }
    va_end(arguments);
}

void SetTraceSink(std::string* sink)
{
    gTraceSink.store(sink);
}

void debugger(const char* message)
{
    std::fputs(message, stderr);
    std::raise(SIGTRAP);
}
