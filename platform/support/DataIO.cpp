#include "platform/support/DataIO.h"

#include <cstdint>

#include <sys/mman.h>

namespace {

constexpr size_t kHugePageSize = 2 << 20;
// Where a memory stream leaves the heap for a mapping of its own.
constexpr size_t kMappedFrom = 1 << 20;
// The address space that such a mapping takes at first. Its pages are cleared only as they are first written.
constexpr size_t kMappedReserve = size_t(1) << 30;

size_t RoundUpToHugePages(size_t size)
{
    return (size + kHugePageSize - 1) & ~(kHugePageSize - 1);
}

// A mapping of `size` bytes, a multiple of the huge page size, that starts on a huge page; null if there is
// no room for it.
uint8* MapOnHugePages(size_t size)
{
    const size_t length = size + kHugePageSize;
    void* mapping =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    auto* const base = static_cast<uint8*>(mapping);
    const size_t head = (kHugePageSize - uintptr_t(base) % kHugePageSize) % kHugePageSize;
    uint8* const start = base + head;
    if (head != 0)
        munmap(base, head);
    munmap(start + size, kHugePageSize - head);
    madvise(start, size, MADV_HUGEPAGE);
    return start;
}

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
    if (capacity >= kMappedFrom && ReserveMapped(capacity)) {
        fReadable = fWritable = fBytes.get();
        return true;
    }
    // A mapping that cannot grow leaves nowhere else to go.
    if (fBytes.get_deleter().mapped != 0)
        return false;
    uint8* old = fBytes.release();
    auto* grown = static_cast<uint8*>(std::realloc(old, capacity));
    fBytes.reset(grown ? grown : old);
    if (grown)
        fMemoryRoom = capacity;
    fReadable = fWritable = fBytes.get();
    return grown != nullptr;
}

bool BMallocIO::ReserveMapped(size_t size)
{
    size_t& mapped = fBytes.get_deleter().mapped;
    if (mapped != 0) {
        const size_t length = RoundUpToHugePages(size);
        void* moved = mremap(fBytes.get(), mapped, length, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED)
            return false;
        std::ignore = fBytes.release();
        fBytes.reset(static_cast<uint8*>(moved));
        fMemoryRoom = mapped = length;
        return true;
    }

    const size_t length = std::max(RoundUpToHugePages(size), kMappedReserve);
    uint8* bytes = MapOnHugePages(length);
    if (!bytes)
        return false;
    if (fMemorySize != 0)
        std::memcpy(bytes, fBytes.get(), fMemorySize);
    fBytes.reset(bytes);  // which frees the block of the heap
    fMemoryRoom = mapped = length;
    return true;
}

void MallocIORelease::operator()(uint8* bytes) const
{
    if (mapped != 0)
        munmap(bytes, mapped);
    else
        std::free(bytes);
}
