#pragma once

#include "platform/support/Errors.h"

#include <string>

enum directory_which { B_USER_SETTINGS_DIRECTORY };

// The settings directory is $XDG_CONFIG_HOME, else ~/.config. Unless `create` is set it need not exist.
status_t find_directory(directory_which which, std::string* path, bool create = false);

// Creates the directory and those above it that are missing, with the mode 0755.
status_t create_directory(const std::string& path);
