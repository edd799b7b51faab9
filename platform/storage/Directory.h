#pragma once

#include "platform/storage/Entry.h"
#include "platform/support/Errors.h"

#include <optional>
#include <string>
#include <vector>

// The entries that a folder held when the object was made, without "." and "..". They come in the byte order
// of their names, since the order of a Linux folder is that of a hash table and means nothing to the user.
class BDirectory {
public:
    explicit BDirectory(std::string path);

    // A folder that could not be read has no entries.
    status_t InitCheck() const { return fStatus; }
    int32 CountEntries() const { return int32(fNames.size()); }

    // None after the last. For `traverse` see BEntry.
    std::optional<BEntry> GetNextEntry(bool traverse = false);

private:
    std::string fPath;
    status_t fStatus = B_OK;
    std::vector<std::string> fNames;
    size_t fNext = 0;
};
