#include "platform/support/DataIO.h"

namespace {

int64 CopyOut(ByteSpan bytes, int64 position, void* buffer, size_t size)
{
    if (position < 0)
        return B_BAD_VALUE;
    if (size_t(position) >= bytes.size() || size == 0)
        return 0;
    size = std::min(size, bytes.size() - size_t(position));
    std::memcpy(buffer, bytes.data() + position, size);
    return int64(size);
}

// Repeats `transfer` until it has moved `size` bytes.
template <typename Transfer>
status_t TransferExactly(size_t size, Transfer transfer)
{
    for (size_t done = 0; done < size;) {
        const int64 moved = transfer(done, size - done);
        if (moved <= 0)
            return moved < 0 ? status_t(moved) : B_ERROR;
        done += size_t(moved);
    }
    return B_OK;
}

}  // namespace

status_t BPositionIO::ReadExactly(void* buffer, size_t size)
{
    return TransferExactly(
        size, [&](size_t done, size_t left) { return Read(static_cast<uint8*>(buffer) + done, left); });
}

status_t BPositionIO::WriteExactly(const void* buffer, size_t size)
{
    return TransferExactly(size, [&](size_t done, size_t left) {
        return Write(static_cast<const uint8*>(buffer) + done, left);
    });
}

int64 BMemoryIO::ReadAt(int64 position, void* buffer, size_t size)
{
    return CopyOut({fReadable, fMemorySize}, position, buffer, size);
}

int64 BMallocIO::ReadAt(int64 position, void* buffer, size_t size)
{
    return CopyOut(Buffer(), position, buffer, size);
}

int64 BMallocIO::WriteAt(int64 position, const void* buffer, size_t size)
{
    if (position < 0)
        return B_BAD_VALUE;
    if (size == 0)
        return 0;
    const size_t end = size_t(position) + size;
    if (end > fMemoryRoom && !Reserve(end))
        return B_NO_MEMORY;
    if (size_t(position) > fMemorySize)
        std::memset(fBytes.get() + fMemorySize, 0, size_t(position) - fMemorySize);
    std::memcpy(fBytes.get() + position, buffer, size);
    fMemorySize = std::max(fMemorySize, end);
    return int64(size);
}

status_t BMallocIO::SetSize(int64 size)
{
    if (size < 0)
        return B_BAD_VALUE;
    if (size_t(size) > fMemoryRoom && !Reserve(size_t(size)))
        return B_NO_MEMORY;
    if (size_t(size) > fMemorySize)
        std::memset(fBytes.get() + fMemorySize, 0, size_t(size) - fMemorySize);
    fMemorySize = size_t(size);
    return B_OK;
}

bool BMallocIO::Reserve(size_t size)
{
    constexpr size_t kFirstCapacity = 4096;
    const size_t capacity = std::max({size, 2 * fMemoryRoom, kFirstCapacity});
    uint8* old = fBytes.release();
    auto* grown = static_cast<uint8*>(std::realloc(old, capacity));
    fBytes.reset(grown ? grown : old);
    if (grown)
        fMemoryRoom = capacity;
    fReadable = fWritable = fBytes.get();
    return grown != nullptr;
}
