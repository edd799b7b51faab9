#include "platform/support/Heap.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <malloc.h>
#include <sys/mman.h>

namespace {

constexpr size_t kHugePageSize = 2 << 20;

// The most that the allocator lets us keep in the heap as one block, and not map on its own.
constexpr int kLargestHeapBlock = 32 << 20;

// Lengthens the heap by address space that is not touched yet. Its first pages stay small, so that a small
// job does not pay for clearing a huge one.
std::unique_ptr<void, decltype(&std::free)> ReserveHugePages()
{
    size_t size = kLargestHeapBlock - kHugePageSize;
    std::unique_ptr<void, decltype(&std::free)> block(std::malloc(size), std::free);
    if (void* start = block.get(); start && std::align(kHugePageSize, kHugePageSize, start, size))
        madvise(start, size, MADV_HUGEPAGE);
    return block;
}

}  // namespace

void TuneHeapForOneJob()
{
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    const auto first = ReserveHugePages();
    const auto second = ReserveHugePages();
}
