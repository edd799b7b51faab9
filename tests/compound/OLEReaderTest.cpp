/*
 * Exercises the compound-file reader on files built in memory, most of them the three-stream
 * Sample. The tests patch single fields of its FAT, mini-FAT or directory through the offset
 * helpers, open the result and check which entries can still be read. Others cover positions
 * within streams, the search for entries by name and the diagnostic trace. The offsets hold only
 * for the layout of Sample, so a change to its streams moves them all.
 */
#include "compound/OLEReader.h"

#include "Samples.h"
#include "platform/support/Diagnostics.h"
#include "tests/support/CompoundFiles.h"

#include <gtest/gtest.h>

namespace {

using Fallback = TOLEReader::Fallback;

// Sector 0 is the FAT, 1 to 10 hold "large", 11 and 12 the directory, 13 the mini-FAT and 14 the mini stream.
ByteBuffer Sample()
{
    return BuildCompoundFile({{"large", Noise(5000, 1)}, {"\5small", Noise(200, 2)}, {"tiny", Noise(9, 3)}});
}

// Slots in the directory are numbered from the root storage at 0, in the order in which Sample
// lists its streams; "tiny" is 3.
constexpr int32 kLarge = 1;
constexpr int32 kSmall = 2;

constexpr size_t FatValue(int32 sector)
{
    // The header takes the first 512 bytes and the FAT is sector 0 right after it, so the value
    // for sector 5 is at 532.
    return 512 + 4 * sector;
}

constexpr size_t SlotField(int32 entry, size_t offset)
{
    // Sector n starts at (n + 1) * 512 because of the header, which puts directory sector 11 at 12
    // * 512. Each slot has 128 bytes, so offset 68 of entry 2 is at 6144 + 256 + 68 = 6468.
    return 12 * 512 + 128 * entry + offset;
}

constexpr size_t MiniFatValue(int32 block)
{
    return 14 * 512 + 4 * block;
}

// A file and a reader on it.
struct Opened {
    explicit Opened(ByteBuffer contents) : bytes(std::move(contents)) {}

    // Members are built in the order of their declaration. The input is made from the bytes and
    // the reader from the address of the input, so neither can move up.
    ByteBuffer bytes;
    BMemoryIO input{bytes};
    TOLEReader reader{&input};
};

TEST(OLEReader, TellsOtherFilesFromUnreadableOnes)
{
    // Bytes that are long enough but no compound file count as a valid answer, with B_OK and no
    // entries. Seven bytes can't even hold a header, and that is an error.
    const Opened other(Noise(2000));
    EXPECT_EQ(other.reader.Error(), B_OK);
    EXPECT_EQ(other.reader.Entries(), 0);
    EXPECT_EQ(other.reader.FindEntry({"large"}, Fallback::kFewestLinks), std::nullopt);
    EXPECT_EQ(Opened(Noise(7)).reader.Error(), B_ERROR);
}

TEST(OLEReader, NumbersEverySlotAndDropsControlCharactersFromNames)
{
    ByteBuffer bytes = Sample();
    // A name length of 0 makes the slot unused, but it keeps its number, so the entries after it
    // don't shift.
    StoreLE<uint16>(&bytes[SlotField(kLarge, 64)], 0);
    Opened file(bytes);
    // Two directory sectors of four slots each, though only four slots were given a name.
    ASSERT_EQ(file.reader.Entries(), 8);
    EXPECT_EQ(file.reader.Entry(kLarge)->Type(), kUnusedEntry);
    EXPECT_EQ(file.reader.Entry(kSmall)->Name(), "small");
    EXPECT_EQ(file.reader.Entry(8), nullptr);
    EXPECT_EQ(file.reader.GetEntryReader(-1), nullptr);
}

TEST(OLEReader, StreamsHaveTheirOwnPositionsAndShareAStatus)
{
    Opened file(Sample());
    const auto large = file.reader.GetEntryReader(kLarge);
    const auto small = file.reader.GetEntryReader(kSmall);
    const ByteBuffer largeBytes = Noise(5000, 1);
    const ByteBuffer smallBytes = Noise(200, 2);

    // The four bytes from 510 lie across the boundary between the first two sectors of the stream.
    ASSERT_TRUE(large->SetStreamPos(510));
    EXPECT_EQ(large->ReadLong(), Int32At(largeBytes, 510));
    EXPECT_EQ(small->ReadChar(), int8(smallBytes[0]));
    // Reading from the small stream in between has not moved this one, which goes on at 514.
    EXPECT_EQ(large->ReadShort(), int16(Int32At(largeBytes, 514)));
    EXPECT_EQ(small->ReadDouble(), ByteCursor(smallBytes, 1).F64());

    // The end of the stream is a valid position, but one past it is refused and leaves the
    // position at 198.
    EXPECT_TRUE(small->SetStreamPos(200));
    EXPECT_TRUE(small->SetStreamPos(198));
    EXPECT_FALSE(small->SetStreamPos(201));
    ByteBuffer tail(3);
    // Two bytes are left from 198, so a read of three delivers those two and fails. The failure
    // then shows on the other stream as well, whose reads give 0 from there on.
    EXPECT_EQ(small->ReadBytes(tail.data(), tail.size()), B_ERROR);
    EXPECT_EQ(tail, ByteBuffer({smallBytes[198], smallBytes[199], 0}));
    EXPECT_EQ(large->Error(), B_ERROR);
    EXPECT_EQ(large->ReadLong(), 0);
}

TEST(OLEReader, FollowsChainsThatJumpAbout)
{
    ByteBuffer bytes = Sample();
    // Swaps the contents of sectors 2 and 3. The chain then has to run 1, 3, 2, 4 to give the same
    // stream.
    std::swap_ranges(&bytes[3 * 512], &bytes[4 * 512], &bytes[4 * 512]);
    for (const auto& [sector, next] : {std::pair(1, 3), {3, 2}, {2, 4}})
        StoreLE<int32>(&bytes[FatValue(sector)], next);
    EXPECT_EQ(ReadCompoundStream(bytes, "large"), Noise(5000, 1));
}

TEST(OLEReader, MapsPositionsToFileOffsetsAndBack)
{
    Opened file(Sample());
    // The streams start at sector 1 and at the mini stream in sector 14. Position 130 is past the
    // first sixty-four-byte blocks of the small stream, in its third one.
    for (const auto& [entry, offset] : {std::pair(kLarge, 2 * 512 + 130), {kSmall, 15 * 512 + 130}}) {
        const auto stream = file.reader.GetEntryReader(entry);
        EXPECT_TRUE(stream->SetFilePos(offset));
        // Offset 600 is inside the FAT and so belongs to neither stream. The refusal must leave
        // the position at 130.
        EXPECT_FALSE(stream->SetFilePos(600));
        EXPECT_EQ(stream->GetStreamPos(), 130);
        EXPECT_EQ(stream->GetFilePos(), offset);
    }
}

TEST(OLEReader, DamageFailsWhatItTouchesAndNothingElse)
{
    // The large stream needs all of sectors 1 to 10: skipping one leaves 9 * 512 = 4608 bytes for
    // 5000. One FAT sector has values for sectors 0 to 127, which makes 128 the first number
    // outside it. In the first case the value covers two 16-bit fields, with 12 in the lower one
    // for sectors of 2^12 bytes.
    const struct {
        const char* what;
        size_t offset;
        int32 value;
        bool largeReads;
        bool smallReads;
    } cases[] = {
        {"sectors of 4096 bytes", 30, 0x0006000C, false, false},
        {"more FAT sectors than the file has", 44, INT32_MAX, false, false},
        {"a FAT outside the file", 76, 5000, false, false},
        {"a directory that loops", FatValue(12), 11, false, false},
        {"a directory that leaves the FAT", FatValue(11), 128, false, false},
        {"a chain that loops", FatValue(5), 2, false, true},
        {"a chain that skips a sector", FatValue(5), 7, false, true},
        {"a chain that leaves the FAT", FatValue(5), 128, false, true},
        {"a chain that leaves the file", FatValue(9), 100, false, true},
        {"a size beyond the file", SlotField(kLarge, 120), INT32_MAX, false, true},
        {"a negative size", SlotField(kLarge, 120), -1, false, true},
        {"a mini chain that loops", MiniFatValue(1), 0, true, false},
        {"a mini chain that leaves the mini stream", MiniFatValue(2), 100, true, false},
        {"a mini-FAT outside the FAT", 60, 5000, true, false},
        {"no mini stream", SlotField(0, 116), -2, true, false},
    };
    for (const auto& [what, offset, value, largeReads, smallReads] : cases) {
        ByteBuffer bytes = Sample();
        StoreLE(&bytes[offset], value);
        for (const auto& [entry, reads] : {std::pair(kLarge, largeReads), {kSmall, smallReads}}) {
            // The streams of a reader share a status, so each entry gets a new reader; otherwise a
            // failure of the large stream would also be counted against the small one.
            Opened file(bytes);
            // No data is read here, so damage to a chain has to be noticed when the stream is
            // opened.
            const auto stream = file.reader.GetEntryReader(entry);
            EXPECT_EQ(file.reader.Error(), reads ? B_OK : B_ERROR) << what << ", entry " << entry;
            EXPECT_EQ(stream && stream->StreamDataSize() > 0, reads) << what << ", entry " << entry;
        }
    }
}

TEST(OLEReader, RefusesADifatThatLoops)
{
    // The header lists 109 FAT sectors and a DIFAT sector 127 more. This stream needs at least
    // 240, so there is a second DIFAT sector, and the link to it is what gets overwritten.
    ByteBuffer bytes = BuildCompoundFile({{"a", ByteBuffer(240 * 127 * 512)}});
    const int32 first = Int32At(bytes, 68);
    StoreLE(&bytes[SectorOffset(first) + 508], first);
    EXPECT_EQ(Opened(bytes).reader.Error(), B_ERROR);
}

TEST(OLEReader, FindsEntriesOfTheRootStorageFirst)
{
    const Opened file(BuildCompoundFile({
        {"pool/deep/Nested", {}},  // entries 1 to 3
        {"pool/Book", {}},         // 4
        {"near/Nested", {}},       // 5 and 6
        {"a", {}},
        {"b", {}},
        {"Workbook", {}},  // 9
        {"Book", {}},      // 10
    }));
    for (const Fallback fallback : {Fallback::kFewestLinks, Fallback::kDirectoryOrder}) {
        EXPECT_EQ(file.reader.FindEntry({"Book"}, fallback), 10);
        // The order of the names gives no priority: "Workbook" is named second, but its entry
        // comes before that of "Book".
        EXPECT_EQ(file.reader.FindEntry({"Book", "Workbook"}, fallback), 9);
    }
    // Neither match is in the root storage, so the fallback decides. Entry 6 is one storage deep
    // and entry 3 is two, but entry 3 has the lower number.
    EXPECT_EQ(file.reader.FindEntry({"Nested"}, Fallback::kFewestLinks), 6);
    EXPECT_EQ(file.reader.FindEntry({"Nested"}, Fallback::kDirectoryOrder), 3);
}

TEST(OLEReader, FindsANameInAnotherCaseAfterTheExactOne)
{
    const Opened file(BuildCompoundFile({
        {"pool/WordDocument", {}},  // entries 1 and 2
        {"pool/Book", {}},          // 3
        {"WORDDOCUMENT", {}},       // 4
        {"WORKBOOK", {}},           // 5
        {"book", {}},               // 6
        {"Book", {}},               // 7
    }));
    const struct {
        std::initializer_list<std::string_view> names;
        std::optional<int32> found;
    } cases[] = {
        {{"Book"}, 7},              // the exact spelling, though another comes first
        {{"Workbook", "Book"}, 7},  // an exact match of any name before a match in another case
        {{"BOOK"}, 6},              // of those in another case, the first
        {{"Workbook"}, 5},
        {{"WordDocument"}, 4},  // the root storage before the exact spelling in a storage below it
        {{"wordDocument1"}, std::nullopt},
    };
    for (const auto& [names, found] : cases) {
        // Every match here is settled in the root storage, so both fallbacks must agree.
        for (const Fallback fallback : {Fallback::kFewestLinks, Fallback::kDirectoryOrder})
            EXPECT_EQ(file.reader.FindEntry(names, fallback), found) << *names.begin();
    }
}

TEST(OLEReader, LinksThatLoopEndTheSearch)
{
    ByteBuffer bytes = Sample();
    // Entry 2 was the way to "tiny", its next entry. With its links turned back to the root and to
    // "large", "tiny" can't be reached, and the search has to end rather than go round.
    StoreLE<int32>(&bytes[SlotField(kSmall, 68)], kRootEntryIndex);
    StoreLE<int32>(&bytes[SlotField(kSmall, 72)], kLarge);
    const Opened file(bytes);
    EXPECT_EQ(file.reader.FindEntry({"tiny"}, Fallback::kFewestLinks), std::nullopt);
    EXPECT_EQ(file.reader.FindEntry({"small"}, Fallback::kFewestLinks), kSmall);
}

TEST(OLEReader, TracesItsTables)
{
    Opened file(Sample());
    file.reader.GetEntryReader(kSmall);
    testing::internal::CaptureStderr();
    SetDiagnosticsEnabled(true);
    file.reader.Entry(kSmall)->DumpEntry();
    file.reader.DumpBlocks();
    file.reader.DumpIndexes();
    SetDiagnosticsEnabled(false);
    const std::string trace = testing::internal::GetCapturedStderr();
    // The size 0x00c8 is 200 bytes, which take the mini blocks 0 to 3. After them come the sector
    // of the FAT, 0, and that of the mini-FAT, 13. The last list is the FAT itself, where 0xfffd
    // marks its own sector and the values after it chain the large stream. Only the start of the
    // trace is compared.
    EXPECT_TRUE(
        trace.starts_with("Name: small\n"
                          "   Type: 2 Size: 0x00c8 Prev: -1  Next: 3  Dir: -1\n"
                          "   Small Blocks:\n      0000 0x0001 0x0002 0x0003\n"
                          "\n      0000\n"
                          "\n    0x000d\n"
                          "\n    0xfffd 0x0002 0x0003 0x0004 0x0005 0x0006 0x0007 0x0008\n    0x0009"))
        << trace;
}

}  // namespace
