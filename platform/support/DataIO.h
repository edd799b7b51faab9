#pragma once

#include "platform/support/Bytes.h"
#include "platform/support/Errors.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

// A stream of bytes with a position. Transfers return the number of bytes moved, which may be fewer than
// asked (0 at the end of the stream), or a negative status.
class BPositionIO {
public:
    BPositionIO() = default;
    BPositionIO(const BPositionIO&) = delete;
    BPositionIO& operator=(const BPositionIO&) = delete;
    virtual ~BPositionIO() = default;

    // Transfers at the position, and advances it.
    int64 Read(void* buffer, size_t size) { return Advance(ReadAt(fPosition, buffer, size)); }
    int64 Write(const void* buffer, size_t size) { return Advance(WriteAt(fPosition, buffer, size)); }

    // Transfers at `position`, which is not negative. Writing beyond the end fills the gap with zeros.
    virtual int64 ReadAt(int64 position, void* buffer, size_t size) = 0;
    virtual int64 WriteAt(int64 position, const void* buffer, size_t size) = 0;

    // The length of the stream, or a negative status.
    virtual int64 Size() const = 0;
    [[nodiscard]] virtual status_t SetSize(int64 size) = 0;

    // Passes on whatever the stream has held back. A write that seemed to succeed may fail only here.
    [[nodiscard]] virtual status_t Flush() { return B_OK; }

    // Moves relative to SEEK_SET, SEEK_CUR or SEEK_END, also beyond the end. Returns the new position or a
    // negative status.
    int64 Seek(int64 offset, int whence);
    int64 Position() const { return fPosition; }

    // Transfer all of the bytes or fail: with the stream's status, or with B_ERROR when it ends too early or
    // accepts nothing.
    [[nodiscard]] status_t ReadExactly(void* buffer, size_t size);
    [[nodiscard]] status_t WriteExactly(const void* buffer, size_t size);
    [[nodiscard]] status_t WriteExactly(ByteSpan bytes) { return WriteExactly(bytes.data(), bytes.size()); }

    // Replaces `contents`, a ByteBuffer or a std::string, by the whole stream from its start.
    template <typename Container>
    [[nodiscard]] status_t ReadAll(Container& contents)
    {
        const int64 size = Size();
        if (size < 0)
            return status_t(size);
        if (size > INT32_MAX)
            return B_FILE_TOO_LARGE;
        contents.resize(size_t(size));
        fPosition = 0;
        return ReadExactly(contents.data(), contents.size());
    }

private:
    int64 Advance(int64 transferred)
    {
        fPosition += std::max<int64>(transferred, 0);
        return transferred;
    }

    int64 fPosition = 0;
};

// A read-only stream over bytes that the caller keeps alive.
class BMemoryIO : public BPositionIO {
public:
    explicit BMemoryIO(ByteSpan bytes) : fBytes(bytes) {}

    int64 ReadAt(int64 position, void* buffer, size_t size) override;
    int64 WriteAt(int64, const void*, size_t) override { return B_NOT_ALLOWED; }
    int64 Size() const override { return int64(fBytes.size()); }
    status_t SetSize(int64) override { return B_NOT_ALLOWED; }

private:
    ByteSpan fBytes;
};

// A stream in memory of its own, which grows as it is written.
class BMallocIO : public BPositionIO {
public:
    int64 ReadAt(int64 position, void* buffer, size_t size) override;
    int64 WriteAt(int64 position, const void* buffer, size_t size) override;
    int64 Size() const override { return int64(fSize); }
    status_t SetSize(int64 size) override;

    // The contents; valid until the stream is next changed.
    ByteSpan Buffer() const { return {fBytes.get(), fSize}; }

private:
    struct Free {
        void operator()(uint8* bytes) const { std::free(bytes); }
    };

    bool Reserve(size_t size);

    // From realloc, which grows a large block by remapping it where a vector would copy it.
    std::unique_ptr<uint8, Free> fBytes;
    size_t fSize = 0;
    size_t fCapacity = 0;
};
