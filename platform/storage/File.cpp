/*
 * Reads and writes a file at given positions through one window of 64 KiB, which holds either
 * bytes read ahead or bytes waiting to be written. WriteAt collects writes that follow on from
 * each other; reading, resizing, flushing and destruction send them out first. A failed write is
 * recorded in fWriteError, which stops further writing.
 */
#include "platform/storage/File.h"

#include <cstring>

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
    // O_NONBLOCK keeps the open from waiting for the other end of a pipe, which the check below
    // then refuses.
    Adopt(open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, DEFFILEMODE), path);

    // A pipe or a device has no size, and would pass for an empty file.
    struct stat status = {};
    if (InitCheck() == B_OK && fstat(Descriptor(), &status) == 0 && !S_ISREG(status.st_mode))
        Close(S_ISDIR(status.st_mode) ? B_IS_A_DIRECTORY : StatusFromErrno(ESPIPE));
}

BFile::~BFile()
{
    // A failure here reaches nobody, so a caller that must know calls Flush first.
    WriteBack();
}

int64 BFile::ReadAt(int64 position, void* buffer, size_t size)
{
    // Pending bytes go out first, so that the read sees them. The window keeps its contents and
    // can still serve the read.
    if (const status_t status = WriteBack(); status != B_OK)
        return status;
    if (position < 0)
        return B_BAD_VALUE;

    // What the window holds is not read again: only the rest comes from the file, so a reader that reads
    // its start twice, or goes back within it, costs no further read.
    auto* const out = static_cast<uint8*>(buffer);
    size_t done = 0;
    if (position >= fWindowStart && position - fWindowStart <= int64(fWindowSize)) {
        // With 500 bytes held from 1000 on, a read of 200 at 1400 takes 100 from the window. As
        // the window is not full, the other 100 are read directly from 1500.
        done = std::min(size, fWindowSize - size_t(position - fWindowStart));
        if (done != 0)
            std::copy_n(fWindowRoom.get() + (position - fWindowStart), done, out);
        if (done == size)
            return int64(size);
    }
    // A window that holds less than its room ends where the file ended, so it is kept for what follows a
    // read that runs past it.
    const int64 rest = position + int64(done);
    if (size - done >= kWindowSize || (done != 0 && fWindowSize < kWindowSize)) {
        const int64 got = ReadThrough(rest, {out + done, size - done});
        if (got < 0)
            return got;
        // The whole rest of a small file: what a later read asks for is likely in it.
        if (done == 0 && got < int64(kWindowSize)) {
            std::copy_n(out, size_t(got), Window().data());
            fWindowStart = rest;
            fWindowSize = size_t(got);
        }
        return int64(done) + got;
    }

    const std::span<uint8> window = Window();
    fWindowStart = rest;
    // Emptied before the read, so that after a failure the old bytes are not taken for those at
    // the new start.
    fWindowSize = 0;
    const int64 got = ReadThrough(rest, window);
    if (got < 0)
        return got;
    fWindowSize = size_t(got);
    const size_t more = std::min(size - done, fWindowSize);
    std::copy_n(window.data(), more, out + done);
    return int64(done + more);
}

int64 BFile::WriteAt(int64 position, const void* buffer, size_t size)
{
    if (position < 0)
        return B_BAD_VALUE;
    // Only a write that starts right where the pending bytes end is added. With 100 bytes pending
    // from 0, a write at 100 joins them, while one at 90 or 200 starts a new window.
    if (!fWindowIsDirty || position - fWindowStart != int64(fWindowSize)
        || fWindowSize + size > kWindowSize) {
        WriteBack();
        fWindowSize = 0;
        fWindowStart = position;
    }
    if (Error() != B_OK)
        return Error();

    const ByteSpan bytes(static_cast<const uint8*>(buffer), size);
    // The window is empty by now, since pending bytes leave no room for this much, so the order of
    // writes is kept.
    if (size >= kWindowSize)
        return WriteThrough(position, bytes) == B_OK ? int64(size) : Error();
    if (size != 0)
        std::memcpy(Window().data() + fWindowSize, buffer, size);
    fWindowSize += size;
    fWindowIsDirty = fWindowSize != 0;
    return int64(size);
}

int64 BFile::Size() const
{
    struct stat status = {};
    if (fstat(Descriptor(), &status) != 0)
        return InitCheck() != B_OK ? InitCheck() : StatusFromErrno(errno);
    // Pending bytes count: a file of 100 bytes with 50 waiting at 100 has the size 150.
    return std::max<int64>(status.st_size, fWindowIsDirty ? fWindowStart + int64(fWindowSize) : 0);
}

status_t BFile::SetSize(int64 size)
{
    if (WriteBack() == B_OK && ftruncate(Descriptor(), size) != 0)
        fWriteError = StatusFromErrno(errno);
    // The window may hold bytes beyond the new end, so it is dropped.
    fWindowSize = 0;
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
        WriteThrough(fWindowStart, Window().first(fWindowSize));
    }
    return Error();
}

status_t BFile::WriteThrough(int64 position, ByteSpan bytes)
{
    while (!bytes.empty() && Error() == B_OK) {
        // May write only a part, so the loop goes on with the rest. An interrupted call is
        // repeated, and a count of zero becomes an error rather than an endless loop.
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

std::span<uint8> BFile::Window()
{
    if (!fWindowRoom)
        fWindowRoom = std::make_unique_for_overwrite<uint8[]>(kWindowSize);
    return {fWindowRoom.get(), kWindowSize};
}

int64 BFile::ReadThrough(int64 position, std::span<uint8> bytes) const
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            pread(Descriptor(), bytes.data() + done, bytes.size() - done, position + int64(done));
        // The end of the file. A count below the one asked for therefore means that the file ended
        // there, which ReadAt relies on.
        if (got == 0)
            break;
        if (got > 0)
            done += size_t(got);
        else if (errno != EINTR)
            return StatusFromErrno(errno);
    }
    return int64(done);
}
