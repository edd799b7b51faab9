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
    int64 Read(void* buffer, size_t size)
    {
        const auto at = uint64(fPosition);
        if (at < fMemorySize && size <= fMemorySize - at) {
            std::memcpy(buffer, fReadable + at, size);
            return Advance(int64(size));
        }
        return Advance(ReadAt(fPosition, buffer, size));
    }
    int64 Write(const void* buffer, size_t size)
    {
        const auto at = uint64(fPosition);
        // The room left is signed, as no buffer holds 2^63 bytes: a stream that cannot be written has no
        // room, and a position past its start leaves less than none, not a wrapped-around plenty.
        if (at <= fMemorySize && size != 0 && int64(size) <= int64(fMemoryRoom - at)) {
            std::memcpy(fWritable + at, buffer, size);
            fMemorySize = std::max<size_t>(fMemorySize, at + size);
            return Advance(int64(size));
        }
        return Advance(WriteAt(fPosition, buffer, size));
    }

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
    int64 Seek(int64 offset, int whence)
    {
        const int64 origin = whence == SEEK_END ? Size() : whence == SEEK_CUR ? fPosition : 0;
        if (origin < 0)
            return origin;
        if (offset < -origin || offset > INT64_MAX - origin)
            return B_BAD_VALUE;
        return fPosition = origin + offset;
    }
    int64 Position() const { return fPosition; }

    // The whole stream, if it is held in memory and lends its bytes (see below); otherwise empty. Valid until
    // the stream is next changed.
    ByteSpan LentBytes() const { return {fReadable, fMemorySize}; }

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

protected:
    // A stream held in memory lends its bytes, so that the transfers above move them without a virtual call,
    // which matters for the many small ones of the native stream. The stream is the first fMemorySize bytes
    // at fReadable; the first fMemoryRoom bytes at fWritable may be written in place (none for a stream that
    // cannot be written). A stream that lends them keeps them up to date and reads and writes them the same
    // way in ReadAt() and WriteAt(), which must therefore not be overridden by a stream derived from it.
    const uint8* fReadable = nullptr;
    uint8* fWritable = nullptr;
    size_t fMemorySize = 0;
    size_t fMemoryRoom = 0;

private:
    int64 Advance(int64 transferred)
    {
        fPosition += std::max<int64>(transferred, 0);
        return transferred;
    }

    int64 fPosition = 0;
};

// A read-only stream over bytes that the caller keeps alive.
class BMemoryIO final : public BPositionIO {
public:
    explicit BMemoryIO(ByteSpan bytes)
    {
        fReadable = bytes.data();
        fMemorySize = bytes.size();
    }

    int64 ReadAt(int64 position, void* buffer, size_t size) override;
    int64 WriteAt(int64, const void*, size_t) override { return B_NOT_ALLOWED; }
    int64 Size() const override { return int64(fMemorySize); }
    status_t SetSize(int64) override { return B_NOT_ALLOWED; }
};

// Frees a block of the heap, or unmaps a mapping of `mapped` bytes: the bytes of a BMallocIO.
struct MallocIORelease {
    size_t mapped = 0;
    void operator()(uint8* bytes) const;
};

// A stream in memory of its own, which grows as it is written.
class BMallocIO : public BPositionIO {
public:
    int64 ReadAt(int64 position, void* buffer, size_t size) final;
    int64 WriteAt(int64 position, const void* buffer, size_t size) final;
    int64 Size() const final { return int64(fMemorySize); }
    status_t SetSize(int64 size) final;

    // The contents; valid until the stream is next changed.
    ByteSpan Buffer() const { return {fBytes.get(), fMemorySize}; }

    // Tells how large the stream is likely to grow (the size of what it is made from, say), so that its first
    // growth makes room for that much at once. Room is taken only as the stream grows, never beyond twice
    // what it has needed or what it expects, whichever is more. Where that much cannot be had, the stream
    // grows as it is written, as though nothing were expected.
    void ExpectSize(size_t size) { fExpectedSize = size; }

private:
    bool Reserve(size_t size);
    bool Grow(size_t capacity);
    bool ReserveMapped(size_t size);

    // A small stream lives in the heap and grows through realloc. A large one has a mapping of its own, which
    // grows by remapping its pages, never by copying them, and leaves behind no freed copy whose pages were
    // cleared for nothing.
    std::unique_ptr<uint8, MallocIORelease> fBytes;
    size_t fExpectedSize = 0;
};
