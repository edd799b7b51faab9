#pragma once

#include "host/FileFormats.h"
#include "platform/app/Message.h"

#include <span>
#include <string>
#include <variant>

// What the command line asks for.
struct Options {
    enum class Action { kConvert, kList, kHelp, kVersion };

    Action action = Action::kConvert;
    std::string input;
    std::string output;
    const FileFormat* to = nullptr;    // always set for a conversion
    const FileFormat* from = nullptr;  // how to read the input if it turns out to be text; may be null
    BMessage settings;
};

struct UsageError {
    std::string text;
};

// Parses the arguments after the program's name, and sets the diagnostics switch.
std::variant<Options, UsageError> ParseOptions(std::span<char* const> arguments);

// What --help prints after "Usage: " and the command.
extern const char* const kHelpText;
