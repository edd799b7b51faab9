#include "platform/support/DataIO.h"

#include <cstdint>

#include <sys/mman.h>

namespace {

constexpr size_t kHugePageSize = 2 << 20;
// Where a memory stream leaves the heap for a mapping of its own. The mapping's pages are cleared only as
// they are first written, but a system that never overcommits counts all of them at once: so the mapping is
// only as large as the stream needs or expects.
constexpr size_t kMappedFrom = 1 << 20;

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
    const size_t doubled = std::max({size, 2 * fMemoryRoom, kFirstCapacity});
    if (fMemoryRoom < fExpectedSize && fExpectedSize > doubled) {
        if (Grow(fExpectedSize))
            return true;
        // What was expected cannot be had, at a limit on memory say: the stream grows as it needs to.
        fExpectedSize = 0;
    }
    // Near such a limit, room for twice as much may be missing where room for what is written is not.
    return Grow(doubled) || (doubled > size && Grow(size));
}

bool BMallocIO::Grow(size_t capacity)
{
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
    const size_t length = RoundUpToHugePages(size);
    if (mapped != 0) {
        // In place if the address space after it is free; otherwise the pages move to a place that starts on
        // a huge page too, so that they stay huge. That place takes address space beside the old one for a
        // moment: where a limit leaves no room for both, they move wherever the system puts them.
        void* grown = mremap(fBytes.get(), mapped, length, 0);
        if (uint8* target = grown == MAP_FAILED ? MapOnHugePages(length) : nullptr) {
            grown = mremap(fBytes.get(), mapped, length, MREMAP_MAYMOVE | MREMAP_FIXED, target);
            if (grown == MAP_FAILED)
                munmap(target, length);
        }
        if (grown == MAP_FAILED)
            grown = mremap(fBytes.get(), mapped, length, MREMAP_MAYMOVE);
        if (grown == MAP_FAILED)
            return false;
        std::ignore = fBytes.release();
        fBytes.reset(static_cast<uint8*>(grown));
        fMemoryRoom = mapped = length;
        return true;
    }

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
