#include "platform/storage/ReplacementFile.h"

#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Where the links at `path` lead, whether or not anything is there.
fs::path FollowLinks(fs::path path)
{
    constexpr int kMaxLinks = 40;
    std::error_code error;
    for (int i = 0; i < kMaxLinks && fs::is_symlink(path, error); i++)
        path = path.parent_path() / fs::read_symlink(path, error);
    return path;
}

std::string DirectoryOf(const fs::path& path)
{
    return path.has_parent_path() ? path.parent_path() : ".";
}

std::string TemporaryPathBeside(const std::string& target)
{
    std::random_device random;
    return DirectoryOf(target) + "/.vesk-" + std::to_string(uint64(random()) << 32 | random());
}

// The only way for an ordinary user to give a name to a file without one.
std::string PathOfDescriptor(int descriptor)
{
    return "/proc/self/fd/" + std::to_string(descriptor);
}

status_t StatusOf(int result)
{
    return result < 0 ? StatusFromErrno(errno) : B_OK;
}

}  // namespace

BReplacementFile::BReplacementFile(const std::string& path) : fTarget(path)
{
    struct stat existing = {};
    fTargetExists = stat(path.c_str(), &existing) == 0;
    if (fTargetExists ? access(path.c_str(), W_OK) != 0 : errno != ENOENT) {
        Close(StatusFromErrno(errno));
    } else if (S_ISDIR(existing.st_mode)) {
        Close(B_IS_A_DIRECTORY);
    } else if (fTargetExists && !S_ISREG(existing.st_mode)) {
        fTargetIsSpecial = true;
        Adopt(memfd_create("output", MFD_CLOEXEC), path);
        MarkNew();
    } else {
        fTarget = FollowLinks(path);
        CreateBesideTarget();
        MarkNew();
        if (fTargetExists && InitCheck() == B_OK) {
            // Only some users may give a file away, and only some file systems have permissions.
            std::ignore = fchown(Descriptor(), existing.st_uid, existing.st_gid);
            fchmod(Descriptor(), existing.st_mode & ACCESSPERMS);
        }
    }
}

BReplacementFile::~BReplacementFile()
{
    if (!fTemporaryPath.empty())
        unlink(fTemporaryPath.c_str());
}

void BReplacementFile::CreateBesideTarget()
{
    // A file without a name vanishes even if the process is killed, but not every file system has them.
    Adopt(open(DirectoryOf(fTarget).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, DEFFILEMODE), fTarget);
    if (InitCheck() == B_OK && access(PathOfDescriptor(Descriptor()).c_str(), F_OK) == 0)
        return;

    const std::string path = TemporaryPathBeside(fTarget);
    Adopt(open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, DEFFILEMODE), fTarget);
    if (InitCheck() == B_OK)
        fTemporaryPath = path;
}

status_t BReplacementFile::Commit()
{
    if (const status_t status = Flush(); status != B_OK)
        return status;
    if (fTargetIsSpecial)
        return CopyToTarget();

    // An old file is given up only for data that is on the disk. For a new one it is enough to close a
    // descriptor, which is when a network file system reports its write errors.
    const status_t status = StatusOf(fTargetExists ? fsync(Descriptor()) : close(dup(Descriptor())));
    return status == B_OK ? Rename() : status;
}

status_t BReplacementFile::Rename()
{
    if (fTemporaryPath.empty()) {
        // Where the output did not exist, the file takes its name at once, unless another has taken it since.
        if (!fTargetExists
            && linkat(AT_FDCWD, PathOfDescriptor(Descriptor()).c_str(), AT_FDCWD, fTarget.c_str(),
                      AT_SYMLINK_FOLLOW)
                   == 0)
            return B_OK;
        const std::string path = TemporaryPathBeside(fTarget);
        if (linkat(AT_FDCWD, PathOfDescriptor(Descriptor()).c_str(), AT_FDCWD, path.c_str(),
                   AT_SYMLINK_FOLLOW)
            != 0)
            return StatusFromErrno(errno);
        fTemporaryPath = path;
    }
    if (rename(fTemporaryPath.c_str(), fTarget.c_str()) != 0)
        return StatusFromErrno(errno);
    fTemporaryPath.clear();
    return B_OK;
}

status_t BReplacementFile::CopyToTarget()
{
    ByteBuffer contents;
    if (const status_t status = ReadAll(contents); status != B_OK)
        return status;

    const std::unique_ptr<FILE, decltype(&std::fclose)> target(std::fopen(fTarget.c_str(), "we"),
                                                               std::fclose);
    if (!target || (!contents.empty() && std::fwrite(contents.data(), contents.size(), 1, target.get()) != 1))
        return StatusFromErrno(errno);
    return StatusOf(std::fflush(target.get()));
}

status_t ReplaceFile(const std::string& path, ByteSpan contents)
{
    BReplacementFile file(path);
    const status_t status = file.WriteExactly(contents);
    return status == B_OK ? file.Commit() : status;
}
