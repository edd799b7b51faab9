/*
 * Looks a path up with lstat at construction and answers questions about its kind from the stored
 * mode.
 */
#include "platform/storage/Entry.h"

#include <climits>
#include <cstdlib>

#include <sys/stat.h>

BEntry::BEntry(std::string path, bool traverse) : fPath(std::move(path))
{
    Examine();
    char target[PATH_MAX];
    if (traverse && IsSymLink() && realpath(fPath.c_str(), target)) {
        fPath = target;
        Examine();
    }
}

bool BEntry::IsFile() const
{
    return S_ISREG(fMode);
}

bool BEntry::IsDirectory() const
{
    return S_ISDIR(fMode);
}

bool BEntry::IsSymLink() const
{
    return S_ISLNK(fMode);
}

void BEntry::Examine()
{
    struct stat info {};
    // On failure mode and node keep their values; the initial mode of 0 is none of the three
    // kinds.
    if (lstat(fPath.c_str(), &info) == 0) {
        fMode = info.st_mode;
        fNode = {info.st_dev, info.st_ino};
    }
}
