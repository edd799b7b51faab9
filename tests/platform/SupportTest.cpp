#include "platform/support/DataIO.h"

#include <gmock/gmock.h>

using namespace std::literals;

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
