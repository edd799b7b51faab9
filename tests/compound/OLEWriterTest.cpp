/*
 * Checks the compound-file writer, once byte by byte against a file assembled by hand and
 * otherwise by reading header fields and streams back. A test creates entries under the root,
 * writes through their entry writers and calls DocumentComplete, after which the output is
 * compared. The sizes are chosen to fall on either side of a limit: a sector, the cutoff for the
 * mini stream, or the FAT sectors that the header can list.
 */
#include "compound/OLEWriter.h"

#include "Samples.h"
#include "tests/support/CompoundFiles.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

TEST(OLEWriter, LaysOutAFileOfOneLargeStream)
{
    const ByteBuffer book = Noise(10000);

    ByteWriter file;
    file.Text("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")
        .Zeros(16)
        .U16(0x3B)
        .U16(3)
        .U16(0xFFFE)
        .U16(9)
        .U32(6)
        .Zeros(8);
    // One FAT sector and a directory that starts at sector 21, after the FAT in 0 and the 20
    // sectors of the stream. The last 0 is the sector of the FAT, and the 432 bytes are the other
    // 108 places in the header's list.
    file.I32(1).I32(21).I32(0).I32(4096).I32(-2).I32(0).I32(-2).I32(0).I32(0).Bytes(ByteBuffer(432, 0xFF));
    file.I32(-3);
    // Sector 1 points to 2 and so on up to 19, which points to 20. The two values of -2 end the
    // stream and the one-sector directory.
    for (int32 next = 2; next <= 20; next++)
        file.I32(next);
    file.I32(-2).I32(-2).Bytes(ByteBuffer(424, 0xFF));
    file.Bytes(book).Zeros(240);
    const auto slot = [&](std::string_view name, uint16 type, int32 child, int32 first, int32 size) {
        for (const char character : name)
            file.U16(character);
        // The length of a name counts bytes and includes the final null character, so "Book" has
        // 10.
        file.Zeros(64 - 2 * name.size()).U16(2 * name.size() + 2).U16(type).I32(-1).I32(-1).I32(child);
        file.Zeros(36).I32(first).I32(size).I32(0);
    };
    slot("Root Entry", 5, 1, -1, 0);
    slot("Book", 2, -1, 1, 10000);
    file.Zeros(256);

    EXPECT_EQ(BuildCompoundFile({{"Book", book}}), file.Take());
}

TEST(OLEWriter, PutsStreamsBelowTheCutoffInTheMiniStream)
{
    const ByteBuffer file =
        BuildCompoundFile({{"a", Noise(4095, 1)}, {"b", Noise(4095, 2)}, {"c", Noise(1, 3)}, {"empty", {}}});

    // Each stream of 4095 bytes takes 64 mini blocks and the single byte takes one, 129 in all. At
    // four bytes each their values need 516 bytes, just over a sector.
    EXPECT_EQ(Int32At(file, 48), 1) << "no stream took sectors before the directory";
    EXPECT_EQ(Int32At(file, 64), 2) << "129 mini blocks need two mini-FAT sectors";
    EXPECT_EQ(Int32At(file, 1024 + 120), 129 * 64) << "the size of the mini stream";
    // Root, "a", "b" and "c" fill the first directory sector, so the empty stream is the first
    // slot of the second, at 1536.
    EXPECT_EQ(Int32At(file, 1536 + 116), -1) << "the first block of the empty stream";
    EXPECT_EQ(file.back(), 0xFF);
    EXPECT_EQ(ReadCompoundStream(file, "b"), Noise(4095, 2));
    EXPECT_EQ(ReadCompoundStream(file, "c"), Noise(1, 3));
    // At 4096 bytes a stream gets sectors of its own, here 1 to 8, which moves the directory to 9.
    EXPECT_EQ(Int32At(BuildCompoundFile({{"a", Noise(4096)}}), 48), 9);
}

TEST(OLEWriter, InterleavedWritesAndPatchesReadBack)
{
    BMallocIO file;
    ASSERT_EQ(file.WriteExactly(ByteBuffer(400000, 0xAA)), B_OK);
    TOLEWriter writer(&file);
    const int32 first = writer.NewChildEntry(kStreamEntry, "first", kRootEntryIndex);
    TOLEEntryWriter* streams[] = {writer.EntryWriter(first),
                                  writer.EntryWriter(writer.NewPrevEntry(kStreamEntry, "second", first))};
    ByteBuffer expected[] = {Noise(70000, 1), Noise(70000, 2)};
    // Pieces of 700 bytes don't line up with sectors, and taking turns mixes the sectors of both
    // streams in the file.
    for (size_t start = 0; start < 70000; start += 700) {
        for (const int i : {0, 1})
            streams[i]->WriteBytes(ByteSpan(expected[i]).subspan(start, 700));
    }

    EXPECT_FALSE(streams[0]->SetStreamPos(70001));
    // From 505 the char and the short end at 508, so the double lies across the sector boundary at
    // 512.
    ASSERT_TRUE(streams[0]->SetStreamPos(505));
    streams[0]->WriteChar(1);
    streams[0]->WriteShort(-2);
    streams[0]->WriteDouble(0.1);
    streams[0]->WriteLong(3);
    std::ranges::copy(ByteWriter().U8(1).I16(-2).F64(0.1).I32(3).Take(), expected[0].begin() + 505);
    ASSERT_EQ(writer.DocumentComplete(), B_OK);

    EXPECT_EQ(ReadCompoundStream(file.Buffer(), "first"), expected[0]);
    EXPECT_EQ(ReadCompoundStream(file.Buffer(), "second"), expected[1]);
    EXPECT_LT(file.Size(), 150000) << "the earlier contents are gone";
}

TEST(OLEWriter, WritesTheSameFileOverWhatTheOutputHeld)
{
    // The large stream leaves a gap for each FAT sector that it outgrows, the mini stream ends in a part of a
    // sector that is filled out, and none of it may show what the output held.
    const auto write = [](BMallocIO& file) {
        TOLEWriter writer(&file);
        const int32 large = writer.NewChildEntry(kStreamEntry, "large", kRootEntryIndex);
        writer.EntryWriter(large)->WriteBytes(Noise(200000, 1));
        writer.EntryWriter(writer.NewNextEntry(kStreamEntry, "small", large))->WriteBytes(Noise(100, 2));
        EXPECT_EQ(writer.DocumentComplete(TOLEWriter::Ending::kWholeSector), B_OK);
    };
    BMallocIO fresh;
    write(fresh);
    BMallocIO used;
    ASSERT_EQ(used.WriteExactly(ByteBuffer(600000, 0xAA)), B_OK);
    write(used);

    EXPECT_EQ(fresh.Size() % 512, 0);
    // The comparison covers the length too, so the output must have been cut down from 600000
    // bytes.
    EXPECT_TRUE(std::ranges::equal(used.Buffer(), fresh.Buffer()));
    EXPECT_EQ(ReadCompoundStream(used.Buffer(), "large"), Noise(200000, 1));
}

TEST(OLEWriter, SeekingIntoTheLastSectorKeepsWhatFollows)
{
    BMallocIO file;
    TOLEWriter writer(&file);
    TOLEEntryWriter* stream = writer.EntryWriter(writer.NewChildEntry(kStreamEntry, "a", kRootEntryIndex));
    stream->WriteBytes(Noise(4500));
    // Eight sectors hold 4096 bytes, so 4200 is in the ninth. Finishing from there without another
    // write must not lose the last 300 bytes.
    stream->SetStreamPos(4200);
    ASSERT_EQ(writer.DocumentComplete(), B_OK);
    EXPECT_EQ(ReadCompoundStream(file.Buffer(), "a"), Noise(4500));
}

TEST(OLEWriter, ListsFatSectorsBeyondTheHeaderInDifatSectors)
{
    // 109 FAT sectors leave 109 * 127 sectors for the stream and the directory. In the third case the first
    // DIFAT sector itself is what makes the FAT outgrow it.
    const struct {
        // A FAT sector has 128 values and spends one on itself. With the directory, the first case
        // fills 109 of them exactly and the second needs one sector more. The third fills the 109
        // + 127 = 236 that the header and one DIFAT sector can list.
        size_t sectors;
        int32 fatSectors;
        int32 difatSectors;
    } cases[] = {{109 * 127 - 1, 109, 0}, {109 * 127, 110, 1}, {236 * 127 - 1, 237, 2}};
    for (const auto& [sectors, fatSectors, difatSectors] : cases) {
        const ByteBuffer bytes = Noise(sectors * 512);
        const ByteBuffer file = BuildCompoundFile({{"a", bytes}});
        EXPECT_EQ(Int32At(file, 44), fatSectors);
        EXPECT_EQ(Int32At(file, 72), difatSectors);
        EXPECT_TRUE(ReadCompoundStream(file, "a") == bytes) << sectors;
    }
}

TEST(OLEWriter, KeepsTheFirstFailure)
{
    BMemoryIO readOnly({});
    TOLEWriter writer(&readOnly);
    TOLEEntryWriter* stream = writer.EntryWriter(writer.NewChildEntry(kStreamEntry, "a", kRootEntryIndex));
    // Below the cutoff of 4096 bytes nothing has to reach the output yet, so the write succeeds.
    // The next one takes the stream to 4200 bytes and meets the refusal, which DocumentComplete
    // must report again.
    EXPECT_EQ(stream->WriteBytes(Noise(4000)), B_OK);
    EXPECT_EQ(stream->WriteBytes(Noise(200)), B_NOT_ALLOWED);
    EXPECT_EQ(writer.DocumentComplete(), B_NOT_ALLOWED);
}

}  // namespace
