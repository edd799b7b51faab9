/*
 * Finds the user's settings directory from the environment and can create a directory path from
 * the top down, which find_directory() does on request.
 */
#include "platform/storage/FindDirectory.h"

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace {

// A relative path in these variables is not valid.
const char* AbsolutePathIn(const char* variable)
{
    // Unset, empty and relative values all give null, so the caller moves on to its next choice.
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
    constexpr mode_t kMode = 0755;
    std::filesystem::path partial;
    for (const std::filesystem::path& name : std::filesystem::path(path)) {
        partial /= name;
        std::error_code ignored;
        if (mkdir(partial.c_str(), kMode) == 0)
            continue;
        // Kept before is_directory() runs, since that may change errno. For "/a/b" the loop tries
        // "/", "/a" and "/a/b"; one that exists fails in mkdir() but passes this test.
        const status_t status = StatusFromErrno(errno);
        if (!std::filesystem::is_directory(partial, ignored))
            return status;
    }
    return B_OK;
}
