#pragma once

#include "platform/app/Message.h"

#include <string>

// Opens an address or a folder with the program that the user has chosen for it.
constexpr const char* kDesktopOpener = "xdg-open";

// Starts a program from the search path with one argument, which no shell sees, and doesn't wait for it.
// Refuses an argument that the program would take for an option.
[[nodiscard]] status_t StartProgram(std::string program, std::string argument);

// What the file manager does with a message: it opens each of the "refs" of a B_REFS_RECEIVED.
status_t OpenInFileManager(const BMessage& message);
