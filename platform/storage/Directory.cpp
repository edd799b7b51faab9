/*
 * Reads a folder's names into a sorted list at construction, from which GetNextEntry builds one
 * entry per call.
 */
#include "platform/storage/Directory.h"

#include <algorithm>
#include <string_view>

#include <dirent.h>

BDirectory::BDirectory(std::string path) : fPath(std::move(path))
{
    DIR* directory = opendir(fPath.c_str());
    if (!directory) {
        fStatus = StatusFromErrno(errno);
        return;
    }
    while (const dirent* entry = readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            fNames.emplace_back(name);
    }
    closedir(directory);
    std::ranges::sort(fNames);
}

std::optional<BEntry> BDirectory::GetNextEntry(bool traverse)
{
    if (fNext == fNames.size())
        return std::nullopt;
    // The entry is examined only now, so a file deleted since the folder was read still yields an
    // entry.
    return BEntry(fPath + '/' + fNames[fNext++], traverse);
}
