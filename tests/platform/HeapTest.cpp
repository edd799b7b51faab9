#include "platform/support/Heap.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The kibibytes of the process's memory that are in huge pages.
long HugePageKibibytes()
{
    std::ifstream rollup("/proc/self/smaps_rollup");
    for (std::string line; std::getline(rollup, line);) {
        if (line.starts_with("AnonHugePages:"))
            return std::stol(line.substr(line.find(':') + 1));
    }
    return -1;
}

// Whether the system gives huge pages only to memory that asks for them, which is when the heap's advice
// counts.
bool HugePagesGoWhereAsked()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return modes.find("[madvise]") != std::string::npos;
}

}  // namespace

// Clearing a huge page costs more than a conversion of a few pages, whose heap stays under two megabytes,
// even where the input is large enough for the heap to be given huge pages beyond those.
TEST(Heap, AJobOfAFewPagesGetsNoHugePage)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers have an allocator of their own";
#endif
    if (!HugePagesGoWhereAsked())
        GTEST_SKIP() << "huge pages are given to all memory or to none";
    TuneHeapForOneJob(int64(1) << 30);
    const long before = HugePageKibibytes();
    ASSERT_GE(before, 0);

    constexpr size_t kBlockSize = 1000;
    std::vector<std::unique_ptr<char[]>> blocks;
    for (size_t used = 0; used < (2 << 20) - (64 << 10); used += kBlockSize + 16)
        blocks.push_back(std::make_unique<char[]>(kBlockSize));
    EXPECT_EQ(HugePageKibibytes(), before);
}
