#pragma once

#include "host/Options.h"

#include <optional>

// The file that a conversion failed on, and why, in words.
struct Failure {
    std::string path;
    std::string reason;
};

// Finds the add-ons for the conversion that `options` asks for, and runs them with `ioExtension`. The output
// appears whole or not at all.
[[nodiscard]] std::optional<Failure> ConvertFile(const Options& options, BMessage& ioExtension);
