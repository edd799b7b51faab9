#include "platform/storage/FindDirectory.h"

#include <cstdlib>
#include <filesystem>

namespace {

// A relative path in these variables is not valid.
const char* AbsolutePathIn(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : nullptr;
}

}  // namespace

status_t find_directory(directory_which, std::string* path, bool create)
{
    if (const char* settings = AbsolutePathIn("XDG_CONFIG_HOME"))
        *path = settings;
    else if (const char* home = AbsolutePathIn("HOME"))
        *path = std::string(home) + "/.config";
    else
        return B_ENTRY_NOT_FOUND;
    return create ? create_directory(*path) : B_OK;
}

status_t create_directory(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return error ? StatusFromErrno(error.value()) : B_OK;
}
