#include "platform/support/DataIO.h"

#include <fstream>

#include <gmock/gmock.h>
#include <sys/mman.h>

using namespace std::literals;

namespace {

constexpr size_t kMiB = 1 << 20;

// The length of the mapping that holds `address`, as the system lists it; 0 if there is none.
size_t MappingLength(const void* address)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const size_t dash = line.find('-');
        const uintptr_t start = std::stoull(line.substr(0, dash), nullptr, 16);
        const uintptr_t end = std::stoull(line.substr(dash + 1), nullptr, 16);
        if (uintptr_t(address) >= start && uintptr_t(address) < end)
            return end - start;
    }
    return 0;
}

void Fill(BMallocIO& stream, size_t size)
{
    const std::string piece(64 * 1024, 'p');
    while (stream.Size() < int64(size))
        ASSERT_EQ(stream.WriteExactly(AsBytes(piece).first(std::min(piece.size(), size - stream.Size()))),
                  B_OK);
}

}  // namespace

TEST(ByteCursor, ReadsLittleEndianAndNeverLeavesItsBytes)
{
    const uint8 bytes[] = {0xFE, 0xFF, 0x01, 0x02, 0x03};
    ByteCursor in(bytes);
    EXPECT_EQ(in.I16(), -2);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.U32(), 0U);
    EXPECT_TRUE(in.Failed());
    EXPECT_TRUE(in.AtEnd());

    ByteCursor far(bytes, 3);
    EXPECT_TRUE(far.Bytes(SIZE_MAX).empty());
    EXPECT_TRUE(ByteCursor(bytes, 6).Failed());
}

TEST(MallocIO, OverwritesInPlaceAndReadsWhatItHolds)
{
    BMallocIO stream;
    ASSERT_EQ(stream.WriteExactly(AsBytes("abcdef")), B_OK);
    EXPECT_EQ(stream.Seek(2, SEEK_SET), 2);
    ASSERT_EQ(stream.WriteExactly(AsBytes("XY")), B_OK);
    EXPECT_EQ(stream.Size(), 6);
    ASSERT_EQ(stream.WriteExactly(AsBytes("Z1234")), B_OK);
    EXPECT_EQ(AsText(stream.Buffer()), "abXYZ1234");

    char buffer[4] = {};
    EXPECT_EQ(stream.Seek(-2, SEEK_END), 7);
    EXPECT_EQ(stream.Read(buffer, sizeof(buffer)), 2);
    EXPECT_EQ(std::string_view(buffer, 2), "34");
    EXPECT_EQ(stream.Read(buffer, sizeof(buffer)), 0);

    BMemoryIO fixed(AsBytes("abc"));
    EXPECT_EQ(fixed.Write("x", 1), B_NOT_ALLOWED);
    EXPECT_EQ(fixed.Read(buffer, 3), 3);
    EXPECT_EQ(fixed.Position(), 3);
}

// A stream that only lends its bytes for reading refuses every write, wherever it stands, and keeps its
// bytes.
TEST(MemoryIO, RefusesWritesAtEveryPosition)
{
    const std::string bytes = "abcdef";
    BMemoryIO fixed(AsBytes(bytes));
    for (const int64 position : {0, 2, 6, 9}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(fixed.Seek(position, SEEK_SET), position);
        EXPECT_EQ(fixed.Write("x", 1), B_NOT_ALLOWED);
        EXPECT_EQ(fixed.WriteExactly(AsBytes("xy")), B_NOT_ALLOWED);
        EXPECT_EQ(fixed.Position(), position);
    }
    EXPECT_EQ(bytes, "abcdef");
    EXPECT_EQ(fixed.Size(), 6);
}

TEST(MallocIO, FillsGapsWithZerosAlsoAfterShrinking)
{
    BMallocIO stream;
    ASSERT_EQ(stream.WriteExactly(AsBytes("abcdef")), B_OK);
    ASSERT_EQ(stream.SetSize(2), B_OK);
    EXPECT_EQ(stream.Seek(2, SEEK_END), 4);
    ASSERT_EQ(stream.WriteExactly(AsBytes("x")), B_OK);
    EXPECT_EQ(AsText(stream.Buffer()), "ab\0\0x"sv);

    char buffer[8];
    EXPECT_EQ(stream.ReadAt(3, buffer, sizeof(buffer)), 2);
    EXPECT_EQ(stream.ReadAt(9, buffer, sizeof(buffer)), 0);
    EXPECT_EQ(stream.Seek(-6, SEEK_CUR), B_BAD_VALUE);
    EXPECT_EQ(stream.Seek(0, SEEK_SET), 0);
    EXPECT_EQ(stream.ReadExactly(buffer, sizeof(buffer)), B_ERROR);
}

// A large stream moves out of the heap as it grows: what it held, and zeros in gaps, must come with it.
TEST(MallocIO, KeepsEveryByteAsItGrowsLarge)
{
    BMallocIO stream;
    std::string expected;
    for (size_t piece = 1; expected.size() < (5 << 20); piece = piece * 3 % 40'000 + 1) {
        const std::string bytes(piece, char('a' + expected.size() % 26));
        ASSERT_EQ(stream.WriteExactly(AsBytes(bytes)), B_OK);
        expected += bytes;
    }
    EXPECT_EQ(AsText(stream.Buffer()), expected);

    ASSERT_EQ(stream.SetSize(3 << 20), B_OK);
    EXPECT_EQ(stream.Seek(1 << 20, SEEK_END), 4 << 20);
    ASSERT_EQ(stream.WriteExactly(AsBytes("end")), B_OK);
    expected.resize(3 << 20);
    expected.resize(4 << 20, '\0');
    EXPECT_EQ(AsText(stream.Buffer()), expected + "end");
}

// A system that never overcommits counts a mapping's untouched pages too: a large stream takes room for what
// it holds or expects, not for what it might one day hold.
TEST(MallocIO, TakesAddressSpaceForWhatItHoldsOrExpects)
{
    {
        BMallocIO stream;
        Fill(stream, 5 * kMiB);
        EXPECT_GE(MappingLength(stream.Buffer().data()), 5 * kMiB);
        EXPECT_LE(MappingLength(stream.Buffer().data()), 12 * kMiB);
    }

    BMallocIO expecting;
    expecting.ExpectSize(6 * kMiB);
    ASSERT_EQ(expecting.WriteExactly(AsBytes("a")), B_OK);
    const uint8* const start = expecting.Buffer().data();
    EXPECT_EQ(MappingLength(start), 6 * kMiB);
    Fill(expecting, 6 * kMiB);
    EXPECT_EQ(expecting.Buffer().data(), start);
}

// An expectation is only a hint: one that no address space holds (a large input under `ulimit -v`, say) costs
// nothing but the hint.
TEST(MallocIO, GrowsAsItNeedsWhereWhatItExpectsCannotBeHad)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers end the process where an allocation fails";
#endif
    BMallocIO small;
    small.ExpectSize(size_t(1) << 60);
    ASSERT_EQ(small.WriteExactly(AsBytes("small")), B_OK);
    EXPECT_EQ(AsText(small.Buffer()), "small");

    BMallocIO large;
    large.ExpectSize(size_t(1) << 60);
    Fill(large, 3 * kMiB);
    EXPECT_EQ(large.Size(), int64(3 * kMiB));
    EXPECT_LE(MappingLength(large.Buffer().data()), 8 * kMiB);
}

// Where the address space after the stream is taken, its pages move elsewhere, and stay on huge pages.
TEST(MallocIO, MovesWhatItHoldsWhenItCannotGrowInPlace)
{
    BMallocIO stream;
    stream.ExpectSize(4 * kMiB);
    std::string expected;
    for (char letter = 'a'; expected.size() < 4 * kMiB; letter = letter == 'z' ? 'a' : letter + 1)
        expected += std::string(4093, letter);
    ASSERT_EQ(stream.WriteExactly(AsBytes(expected).first(4 * kMiB)), B_OK);
    expected.resize(4 * kMiB);

    const uint8* const start = stream.Buffer().data();
    void* const after = const_cast<uint8*>(start) + MappingLength(start);
    void* const blocker =
        mmap(after, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    ASSERT_EQ(blocker, after);

    ASSERT_EQ(stream.WriteExactly(AsBytes("end")), B_OK);
    munmap(blocker, 4096);
    EXPECT_NE(stream.Buffer().data(), start);
    EXPECT_EQ(uintptr_t(stream.Buffer().data()) % (2 * kMiB), 0U);
    EXPECT_EQ(AsText(stream.Buffer()), expected + "end");
}
