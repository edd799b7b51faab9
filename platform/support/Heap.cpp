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

// The smallest input whose conversion may take more heap than its first small pages. Below it, setting huge
// pages aside would cost more than a conversion of a few pages gains from them.
constexpr int64 kLargeInput = 64 << 10;

// Lengthens the heap by address space that is not touched yet, of which all but the first `smallPart` bytes
// may get huge pages.
std::unique_ptr<void, decltype(&std::free)> ReserveHugePages(size_t smallPart)
{
    size_t size = kLargestHeapBlock - kHugePageSize;
    std::unique_ptr<void, decltype(&std::free)> block(std::malloc(size), std::free);
    if (!block || size <= smallPart)
        return block;
    void* start = static_cast<char*>(block.get()) + smallPart;
    size -= smallPart;
    if (std::align(kHugePageSize, kHugePageSize, start, size))
        madvise(start, size, MADV_HUGEPAGE);
    return block;
}

}  // namespace

void TuneHeapForOneJob(int64 inputSize)
{
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    if (inputSize < kLargeInput)
        return;
    // A job of a few pages takes less than a megabyte of heap, which stays in small pages wherever the heap
    // starts, so that it never pays for clearing a huge one.
    const auto first = ReserveHugePages(kHugePageSize);
    const auto second = ReserveHugePages(0);
}
