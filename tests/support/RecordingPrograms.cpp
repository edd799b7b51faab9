/*
 * Puts small scripts in a directory under the given names; each appends its call to a shared file
 * that NextCall() reads line by line.
 */
#include "tests/support/RecordingPrograms.h"

#include "tests/support/BackgroundProcess.h"

#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Run as "open" with "a b" and "c", it logs: open <a b> <c>.
constexpr std::string_view kScript = R"(#!/bin/sh
call=${0##*/}
for argument; do call="$call <$argument>"; done
printf '%s\n' "$call" >> "${0%/*}/calls"
)";

}  // namespace

RecordingPrograms::RecordingPrograms(const std::vector<std::string>& names)
{
    // Exists from the start so that NextCall() can read it before any call.
    WriteFile(fDirectory / "calls", "");
    for (const std::string& name : names) {
        WriteFile(fDirectory / name, kScript);
        fs::permissions(fDirectory / name, fs::perms::owner_all);
    }
}

std::string RecordingPrograms::NextCall()
{
    std::string calls;
    size_t end = 0;
    const auto hasAnotherLine = [&] {
        calls = ReadFile(fDirectory / "calls");
        end = calls.find('\n', fConsumed);
        return end != std::string::npos;
    };
    if (!Eventually(hasAnotherLine))
        throw std::runtime_error("no program was started");
    // Moves past the newline, so the next search starts at the following call.
    const size_t start = std::exchange(fConsumed, end + 1);
    return calls.substr(start, end - start);
}
