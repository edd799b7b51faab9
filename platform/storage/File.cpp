#include "platform/storage/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kWindowSize = 65536;

}  // namespace

BFile::BFile(const std::string& path, uint32 mode)
{
    const int flags = (mode & B_READ_WRITE ? O_RDWR : O_RDONLY) | (mode & B_CREATE_FILE ? O_CREAT : 0)
                      | (mode & B_ERASE_FILE ? O_TRUNC : 0);
    Adopt(open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, DEFFILEMODE), path);

    // A pipe or a device has no size, and would pass for an empty file.
    struct stat status = {};
    if (InitCheck() == B_OK && fstat(Descriptor(), &status) == 0 && !S_ISREG(status.st_mode))
        Close(S_ISDIR(status.st_mode) ? B_IS_A_DIRECTORY : StatusFromErrno(ESPIPE));
}

BFile::~BFile()
{
    WriteBack();
}

int64 BFile::ReadAt(int64 position, void* buffer, size_t size)
{
    if (const status_t status = WriteBack(); status != B_OK)
        return status;
    if (position < 0)
        return B_BAD_VALUE;
    if (size >= kWindowSize)
        return ReadThrough(position, {static_cast<uint8*>(buffer), size});

    if (position < fWindowStart || size_t(position - fWindowStart) + size > fWindow.size()) {
        fWindow.resize(kWindowSize);
        fWindowStart = position;
        const int64 got = ReadThrough(position, fWindow);
        fWindow.resize(size_t(std::max<int64>(got, 0)));
        if (got < 0)
            return got;
        size = std::min(size, fWindow.size());
    }
    std::copy_n(fWindow.data() + (position - fWindowStart), size, static_cast<uint8*>(buffer));
    return int64(size);
}

int64 BFile::WriteAt(int64 position, const void* buffer, size_t size)
{
    if (position < 0)
        return B_BAD_VALUE;
    if (!fWindowIsDirty || position - fWindowStart != int64(fWindow.size())
        || fWindow.size() + size > kWindowSize) {
        WriteBack();
        fWindow.clear();
        fWindowStart = position;
    }
    if (Error() != B_OK)
        return Error();

    const ByteSpan bytes(static_cast<const uint8*>(buffer), size);
    if (size >= kWindowSize)
        return WriteThrough(position, bytes) == B_OK ? int64(size) : Error();
    fWindow.insert(fWindow.end(), bytes.begin(), bytes.end());
    fWindowIsDirty = !fWindow.empty();
    return int64(size);
}

int64 BFile::Size() const
{
    struct stat status = {};
    if (fstat(Descriptor(), &status) != 0)
        return InitCheck() != B_OK ? InitCheck() : StatusFromErrno(errno);
    return std::max<int64>(status.st_size, fWindowIsDirty ? fWindowStart + int64(fWindow.size()) : 0);
}

status_t BFile::SetSize(int64 size)
{
    if (WriteBack() == B_OK && ftruncate(Descriptor(), size) != 0)
        fWriteError = StatusFromErrno(errno);
    fWindow.clear();
    return Error();
}

status_t BFile::Flush()
{
    return WriteBack();
}

status_t BFile::WriteBack()
{
    if (fWindowIsDirty) {
        fWindowIsDirty = false;
        WriteThrough(fWindowStart, fWindow);
    }
    return Error();
}

status_t BFile::WriteThrough(int64 position, ByteSpan bytes)
{
    while (!bytes.empty() && Error() == B_OK) {
        const ssize_t written = pwrite(Descriptor(), bytes.data(), bytes.size(), position);
        if (written > 0) {
            bytes = bytes.subspan(size_t(written));
            position += written;
        } else if (written == 0 || errno != EINTR) {
            fWriteError = written == 0 ? B_IO_ERROR : StatusFromErrno(errno);
        }
    }
    return Error();
}

int64 BFile::ReadThrough(int64 position, std::span<uint8> bytes) const
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            pread(Descriptor(), bytes.data() + done, bytes.size() - done, position + int64(done));
        if (got == 0)
            break;
        if (got > 0)
            done += size_t(got);
        else if (errno != EINTR)
            return StatusFromErrno(errno);
    }
    return int64(done);
}
