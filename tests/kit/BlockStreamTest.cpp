/*
 * Checks the block stream format byte for byte, the reader that walks it, and the table that keeps
 * blocks by id. Where a test needs a stream, it passes a lambda to Written, which runs it on a
 * writer and returns the header and blocks as a string. A reader first opens the stream; NextBlock
 * then moves to a block, whose payload may be read, read in part or left, as the next move passes
 * over the rest. Errors stick in writer and reader alike, so later calls fail too and the first
 * status is the one that counts.
 */
#include "kit/stream/BlockData.h"
#include "kit/stream/BlockStreamReader.h"
#include "kit/stream/BlockStreamWriter.h"
#include "platform/interface/Bitmap.h"
#include "tests/support/Streams.h"
#include "tests/support/Translation.h"

#include <gmock/gmock.h>

using namespace std::literals;

namespace {

// The 12 bytes of "Block Stream" and four words of 4 bytes: 1, the version 256, and the major and
// minor kinds. A block then takes 8 bytes for its id and kind, and its payload is padded to a
// multiple of 4.
constexpr size_t kHeaderSize = 28;

// Takes at most `limit` bytes a call, and remembers the largest request.
class GrudgingIO : public MemoryThroughCalls {
public:
    explicit GrudgingIO(size_t limit) : fLimit(limit) {}

    int64 WriteAt(int64 position, const void* buffer, size_t size) override
    {
        // Noted before the size is cut down, so it holds what the writer asked for and not what it
        // was granted.
        largest = std::max(largest, size);
        return MemoryThroughCalls::WriteAt(position, buffer, std::min(size, fLimit));
    }

    size_t largest = 0;

private:
    size_t fLimit;
};

// Gives `check` the stream twice from its start: held in memory that lends its bytes, and behind calls.
template <typename Check>
void ForBothKindsOfInput(std::string_view stream, Check check)
{
    BMemoryIO lending(AsBytes(stream));
    MemoryThroughCalls calling;
    ASSERT_EQ(calling.WriteExactly(AsBytes(stream)), B_OK);
    for (BPositionIO* input : std::initializer_list<BPositionIO*>{&lending, &calling}) {
        // Writing left the second input at its end; the reader starts from wherever its input
        // stands.
        input->Seek(0, SEEK_SET);
        check(*input);
    }
}

// The callback reads nothing, so the loop itself has to pass over the payloads. The result is the
// error that stopped it, or B_OK if the stream ended where it may.
status_t SkipEverything(std::string_view stream)
{
    OpenedStream in(stream);
    return in.reader.ForEachRemainingBlock([](int32) {});
}

}  // namespace

TEST(BlockStreamWriter, WritesEachKindByteForByte)
{
    using Writer = TBlockStreamWriter&;
    // Ids and kinds are 32-bit words with the low byte first, so 'abcd' is stored as "dcba". Small
    // integers are widened with their sign: the int16 -2 becomes FE FF FF FF. A string's length
    // counts its terminating zero but not the padding: "xyz" has 4, "" has 1, and a null pointer
    // has 0 and no payload. A limit cuts a string short ("wxyz!" at 4 gives length 5 with the
    // zero), does nothing beyond its end, and at 0 gives the same bytes as null.
    const struct {
        std::function<void(Writer)> write;
        std::string_view bytes;
    } cases[] = {
        {[](Writer w) { w.WriteBool('abcd', true); }, "dcbaLOOB\1\0\0\0"sv},
        {[](Writer w) { w.WriteInt8('abcd', -1); }, "dcbaETYB\xFF\xFF\xFF\xFF"sv},
        {[](Writer w) { w.WriteInt16('abcd', -2); }, "dcbaTRHS\xFE\xFF\xFF\xFF"sv},
        {[](Writer w) { w.WriteInt64(1, 2); }, "\1\0\0\0GNLL\2\0\0\0\0\0\0\0"sv},
        {[](Writer w) { w.WriteDouble('abcd', 1); }, "dcbaELBD\0\0\0\0\0\0\xF0\x3F"sv},
        {[](Writer w) { w.WritePoint('abcd', BPoint(1, 2)); }, "dcbaTNPB\0\0\x80\x3F\0\0\0\x40"sv},
        {[](Writer w) { w.WriteString('abcd', "xyz"); }, "dcbaRTSC\4\0\0\0xyz\0"sv},
        {[](Writer w) { w.WriteString('abcd', ""); }, "dcbaRTSC\1\0\0\0\0\0\0\0"sv},
        {[](Writer w) { w.WriteString('abcd', nullptr); }, "dcbaRTSC\0\0\0\0"sv},
        {[](Writer w) { w.WriteString('abcd', "wxyz!", 4); }, "dcbaRTSC\5\0\0\0wxyz\0\0\0\0"sv},
        {[](Writer w) { w.WriteString('abcd', "xyz", 4); }, "dcbaRTSC\4\0\0\0xyz\0"sv},
        {[](Writer w) { w.WriteString('abcd', "xyz", 0); }, "dcbaRTSC\0\0\0\0"sv},
        {[](Writer w) { w.WriteBytes('abcd', AsBytes("vwxyz")); }, "dcbaTWAR\5\0\0\0vwxyz\0\0\0"sv},
        {[](Writer w) { w.WriteBitmap('abcd', nullptr); }, "dcbaTWAR\0\0\0\0"sv},
        {[](Writer w) { w.BeginChunk('abcd'), w.EndChunk('abcd'); }, "dcba+KHCdcba-KHC"sv},
    };
    // The s suffix keeps the zero bytes inside the literal; a plain C string would end at the
    // first one.
    for (const auto& [write, bytes] : cases)
        EXPECT_EQ(Written(write), "Block Stream\1\0\0\0\0\1\0\0KSEVDROW"s + std::string(bytes));
}

TEST(BlockStreamWriter, AnUnbalancedChunkEndsTheWriting)
{
    // First an end with no chunk open, then one whose id differs from that of the open chunk.
    for (const bool opensAnother : {false, true}) {
        BMallocIO stream;
        TBlockStreamWriter writer(stream);
        if (opensAnother)
            writer.BeginChunk('sRun');
        // Taken before the failing call, so the refused end mark must not leave a byte behind, nor
        // must the sound block after it.
        const int64 size = stream.Size();
        EXPECT_EQ(writer.EndChunk('cRns'), B_ERROR);
        EXPECT_EQ(writer.WriteInt32('valu', 1), B_ERROR);
        EXPECT_EQ(stream.Size(), size);
    }
}

TEST(BlockStreamWriter, FinishesShortWritesAndFailsOnNone)
{
    const ByteBuffer payload(200000, 7);
    // The writer asks for up to 65536 bytes a call and gets at most 50000, so the payload arrives
    // whole only if each remainder is sent again from where the last call stopped.
    GrudgingIO slow(50000);
    EXPECT_EQ(TBlockStreamWriter(slow).Write(payload), B_OK);
    EXPECT_TRUE(std::ranges::equal(slow.Buffer(), payload));
    EXPECT_EQ(slow.largest, 65536U);

    // A call that takes nothing has to end in an error, or the writer would go on asking for ever.
    GrudgingIO stuck(0);
    EXPECT_EQ(TBlockStreamWriter(stuck).Write(payload), B_ERROR);
}

TEST(BlockStreamReader, ReadsBackWhatWasWritten)
{
    BBitmap picture(BRect(0, 0, 2, 1), B_RGBA32);
    // Marks the very last byte, so a bitmap that came back one byte short would not compare equal.
    // The bounds are inclusive: 3 by 2 pixels.
    picture.Bits().back() = 0x55;
    OpenedStream in(Written([&](TBlockStreamWriter& writer) {
        writer.WriteInt8(0, -3);
        writer.WriteRect(1, BRect(1, 2, 3, 4));
        writer.WriteInt64(2, -5);
        writer.WriteString(3, "ten bytes");
        writer.WriteBitmap(4, &picture);
        writer.WriteBitmap(5, nullptr);
    }));
    TBlockStreamReader& reader = in.reader;
    EXPECT_EQ(std::tuple(reader.Version(), reader.MajorKind(), reader.MinorKind()),
              std::tuple(256, 'VESK', 'WORD'));

    int8 small = 0;
    BRect rect;
    int64 large = 0;
    std::string start = "-----";
    std::unique_ptr<BBitmap> bitmap;
    std::unique_ptr<BBitmap> none;
    EXPECT_EQ(reader.ForEachRemainingBlock([&](int32 id) {
        switch (id) {
        case 0: reader.ReadInt8(&small); break;
        case 1: reader.ReadRect(&rect); break;
        case 2: reader.ReadInt64(&large); break;
        // Takes 4 of the 9 characters and adds no terminating zero: the fifth character of the
        // buffer stays '-'. The rest of the block is passed over by the next move.
        case 3: reader.ReadString(start.data(), 4); break;
        // Block 5 was written from a null pointer and must come back as no bitmap, not as an empty
        // one.
        default: reader.ReadBitmap(id == 4 ? &bitmap : &none); break;
        }
    }),
              B_OK);
    EXPECT_EQ(small, -3);
    EXPECT_EQ(rect, BRect(1, 2, 3, 4));
    EXPECT_EQ(large, -5);
    EXPECT_EQ(start, "ten -");
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Bounds(), picture.Bounds());
    EXPECT_TRUE(std::ranges::equal(bitmap->Bits(), picture.Bits()));
    EXPECT_FALSE(none);
}

TEST(BlockStreamReader, SkipsWholeChunksAndReportsTheirEndsOnRequest)
{
    OpenedStream in(Written([](TBlockStreamWriter& writer) {
        // Both chunks bear the same id, so a skip that stopped at the first end mark with that id
        // would come out too early, still inside the outer chunk.
        InChunk(writer, 'skip',
                [&] { InChunk(writer, 'skip', [&] { writer.WriteString('deep', "odd!"); }); });
        InChunk(writer, 'open', [&] { writer.WriteString('text', "five"); });
    }));
    TBlockStreamReader& reader = in.reader;
    int32 id = 0;
    uint32 kind = 0;
    ASSERT_TRUE(reader.NextBlock(&id));
    EXPECT_EQ(reader.SkipBlock(), B_OK);
    ASSERT_TRUE(reader.NextBlock(&id) && id == 'open');
    ASSERT_TRUE(reader.NextBlock(&id) && id == 'text');
    // The text was not read, so this call first passes over it. The false asks for the end mark as
    // a block of its own; the calls without it go past such marks.
    ASSERT_TRUE(reader.NextBlock(&id, &kind, false));
    EXPECT_EQ(kind, kChunkEnd);
    // Running out of blocks outside any chunk is a normal end: NextBlock returns false, but no
    // error is set.
    EXPECT_FALSE(reader.NextBlock(&id));
    EXPECT_EQ(reader.Error(), B_OK);
}

// A failure that only the caller can see ends the reading as one of the stream's own does, though every
// block that follows is sound and at hand.
TEST(BlockStreamReader, AFailureStatedByTheCallerEndsTheReading)
{
    const std::string stream = Written([](TBlockStreamWriter& writer) {
        for (int32 i = 0; i < 100; i++)
            InChunk(writer, 'item', [&] {
                writer.WriteInt32('numb', i);
                writer.WriteString('text', "text");
            });
    });
    ForBothKindsOfInput(stream, [](BPositionIO& input) {
        TBlockStreamReader reader(input);
        ASSERT_EQ(reader.OpenStream(), B_OK);
        int32 id = 0;
        // The first call enters the 'item' chunk, the second reaches the number inside it.
        ASSERT_TRUE(reader.NextBlock(&id) && reader.NextBlock(&id) && id == 'numb');
        EXPECT_EQ(reader.Fail(B_BAD_VALUE), B_BAD_VALUE);
        int32 value = -1;
        EXPECT_EQ(reader.ReadInt32(&value), B_BAD_VALUE);
        // A failed read stores 0, so the caller does not go on with the -1 that was there before.
        EXPECT_EQ(value, 0);
        EXPECT_FALSE(reader.NextBlock(&id));
        int32 visited = 0;
        EXPECT_EQ(reader.ForEachRemainingBlock([&](int32) { visited++; }), B_BAD_VALUE);
        EXPECT_EQ(reader.SkipBlock(), B_BAD_VALUE);
        EXPECT_EQ(visited, 0);
        // The first failure stays: a second one neither replaces it nor is returned.
        EXPECT_EQ(reader.Fail(B_ERROR), B_BAD_VALUE);
    });
}

TEST(BlockStreamReader, ReadsThePaddingOfABlockAndNothingBeyond)
{
    // "five" and its zero take 5 bytes, padded to 8. Reading 8 therefore stays in the block, while
    // the ninth byte would be the first of the next block's id.
    for (const int32 length : {8, 9}) {
        OpenedStream in(Written([](TBlockStreamWriter& writer) {
            writer.WriteString('text', "five");
            writer.WriteInt32('next', 0);
        }));
        char buffer[9];
        ASSERT_TRUE(in.reader.NextBlock(nullptr));
        EXPECT_EQ(in.reader.ReadBytes(buffer, length), length == 8 ? B_OK : B_ERROR);
    }
}

TEST(BlockStreamReader, RewindsAnInputThatIsNoStream)
{
    // Nothing at all, less than a signature, and a signature that is wrong in its twelfth and last
    // byte.
    for (const std::string_view text : {"", "Block", "Block StreaM and then some more text"}) {
        BMemoryIO input(AsBytes(text));
        EXPECT_EQ(TBlockStreamReader(input).OpenStream(), B_ERROR);
        EXPECT_EQ(input.Position(), 0);
    }
}

// Every add-on is asked about every input: one that is no stream must cost no more than its first bytes.
TEST(BlockStreamReader, ReadsOnlyTheSignatureOfAFileThatIsNoStream)
{
    class CountingIO : public MemoryThroughCalls {
    public:
        int64 ReadAt(int64 position, void* buffer, size_t size) override
        {
            const int64 got = failure != B_OK ? failure : MemoryThroughCalls::ReadAt(position, buffer, size);
            // Error codes are negative, so max keeps a failed call from being taken off the count.
            read += size_t(std::max<int64>(got, 0));
            return got;
        }
        size_t read = 0;
        status_t failure = B_OK;
    };

    CountingIO input;
    ASSERT_EQ(input.WriteExactly(AsBytes("Block StreaM" + std::string(100000, 'x'))), B_OK);
    input.Seek(0, SEEK_SET);
    EXPECT_EQ(TBlockStreamReader(input).OpenStream(), B_ERROR);
    EXPECT_EQ(input.Position(), 0);
    // The signature is 12 bytes long, and 100000 more lie behind it.
    EXPECT_LE(input.read, 12U);

    // An input that cannot be read is told apart from one that is no stream: its own error comes
    // through, and the position is put back all the same.
    input.failure = B_IO_ERROR;
    EXPECT_EQ(TBlockStreamReader(input).OpenStream(), B_IO_ERROR);
    EXPECT_EQ(input.Position(), 0);
}

TEST(BlockStreamReader, AStreamCutInsideABlockOrChunkFailsEvenWhenSkipped)
{
    const std::string whole = Written([](TBlockStreamWriter& writer) {
        InChunk(writer, 'part', [&] {
            writer.WriteString('text', "some text");
            writer.WriteDouble('valu', 1);
        });
    });
    EXPECT_EQ(SkipEverything(whole), B_OK);
    // A header with no blocks is a complete stream, which is why the cuts below start one byte
    // further on.
    EXPECT_EQ(SkipEverything(whole.substr(0, kHeaderSize)), B_OK);
    // The chunk takes 8 + 24 + 16 + 8 = 56 bytes, so whole.size() is 84 and the cuts run from 29
    // to 83. Those at 36, 60 and 76 fall between two blocks, and fail because the chunk is still
    // open.
    for (size_t size = kHeaderSize + 1; size < whole.size(); size++)
        EXPECT_EQ(SkipEverything(whole.substr(0, size)), B_ERROR) << size;
}

TEST(BlockStreamReader, RefusesMalformedBlocks)
{
    // Wraps the blocks made so far in one more chunk each time, so a depth of 2 gives two starts
    // followed by two ends.
    const auto nested = [](int depth) {
        std::string blocks;
        for (int i = 0; i < depth; i++)
            blocks = "deep+KHC" + blocks + "deep-KHC";
        return blocks;
    };
    const std::string header = Written([](TBlockStreamWriter&) {});
    // 500 levels are the most that the reader accepts; the first case below has one more.
    EXPECT_EQ(SkipEverything(header + nested(500)), B_OK);
    // After the nesting come an end without a start, an end with another id, and three lengths:
    // -1, the largest int32, which padding to a multiple of 4 would overflow, and 5 where 4 bytes
    // are left.
    for (const std::string& blocks :
         {nested(501), "lone-KHC"s, "this+KHCthat-KHC"s, "txetTWAR\xFF\xFF\xFF\xFF"s,
          "txetTWAR\xFF\xFF\xFF\x7F"s, "txetTWAR\5\0\0\0four"s})
        EXPECT_EQ(SkipEverything(header + blocks), B_ERROR) << blocks.substr(0, 16);
}

// Blocks of every size, so that headers and payloads fall across every boundary of what is read ahead, and
// payloads larger than all of it, some read and some skipped.
TEST(BlockStreamReader, ReadsALongStreamBackInOrderWhereverItsBlocksFall)
{
    constexpr int32 kRounds = 6000;
    // Lengths run from 0 to 40 and start again, so blocks change size from round to round and the
    // following ones shift with them.
    const auto text = [](int32 i) { return std::string(size_t(i % 41), char('a' + i % 26)); };
    const auto large = [](int32 i) { return ByteBuffer(size_t(70000 + i), uint8(i)); };
    const std::string stream = Written([&](TBlockStreamWriter& writer) {
        for (int32 i = 0; i < kRounds; i++) {
            InChunk(writer, 'item', [&] {
                writer.WriteString('text', text(i));
                writer.WriteInt32('numb', i);
                writer.WriteDouble('half', i / 2.0);
                if (i % 1000 == 7)
                    writer.WriteBytes('larg', large(i));
                InChunk(writer, 'skip', [&] { writer.WriteRect('rect', BRect(i, 0, 1, 2)); });
            });
        }
    });
    // Boundaries are crossed often only if the stream is far longer than what is read ahead.
    ASSERT_GT(stream.size(), 8 * 65536U);

    ForBothKindsOfInput(stream, [&](BPositionIO& input) {
        TBlockStreamReader reader(input);
        ASSERT_EQ(reader.OpenStream(), B_OK);
        int32 round = 0;
        std::string got;
        EXPECT_EQ(reader.ForEachRemainingBlock([&](int32) {
            // No round expects -1, so a block that was missed shows in the comparison below, in
            // round 0 as well.
            int32 number = -1;
            double half = -1;
            reader.ForEachBlock([&](int32 id) {
                if (id == 'text') {
                    // The string is shared by the rounds and has to be replaced as a whole: round
                    // 40 leaves 40 characters in it and round 41 expects none.
                    reader.ReadString(got);
                    EXPECT_EQ(got, text(round));
                } else if (id == 'numb') {
                    reader.ReadInt32(&number);
                } else if (id == 'half') {
                    reader.ReadDouble(&half);
                } else if (id == 'larg' && round % 2 == 1) {
                    // BlockDataSize leaves out the padding: the block of round 7 has 70007 bytes,
                    // not 70008.
                    ByteBuffer bytes(size_t(reader.BlockDataSize()));
                    reader.ReadBytes(bytes.data(), int32(bytes.size()));
                    EXPECT_EQ(bytes, large(round));
                }
            });
            EXPECT_EQ(std::tuple(number, half), std::tuple(round, round / 2.0));
            round++;
        }),
                  B_OK);
        EXPECT_EQ(round, kRounds);
    });
}

TEST(BlockStreamReader, LeavesTheStreamJustAfterWhatItRead)
{
    const std::string stream = Written([](TBlockStreamWriter& writer) {
        for (int32 i = 0; i < 20000; i++)
            writer.WriteInt64('numb', i);
    });
    ForBothKindsOfInput(stream, [](BPositionIO& input) {
        {
            // The inner braces end the reader before the position is looked at, as it may have
            // read ahead until then.
            TBlockStreamReader reader(input);
            ASSERT_EQ(reader.OpenStream(), B_OK);
            int32 value = 0;
            ASSERT_TRUE(reader.NextBlock(nullptr) && reader.NextBlock(nullptr));
            // Reads 4 of the 8 bytes of an int64, so the stream has to be left in the middle of a
            // block.
            EXPECT_EQ(reader.ReadInt32(&value), B_OK);
        }
        // The header, the first block passed over as a whole (16), then the second one's id and
        // kind with half of its payload (12): 56 in all.
        EXPECT_EQ(input.Position(), int64(kHeaderSize + 16 + 12));
    });
}

TEST(BlockDataTable, TheFirstEntryOfAnIdDecides)
{
    // However many entries come before them.
    for (const int32 before : {0, 5000}) {
        TBlockDataTable table;
        // Even rounds add the same id again and again, odd ones an id of their own, so the larger
        // table has both long runs of duplicates and many single entries.
        for (int32 i = 0; i < before; i++)
            table.AddInt32(i % 2 == 0 ? 'fill' : i, i);
        table.AddInt32('same', 1);
        table.AddInt32('same', 2);
        table.AddString('kind', "text");
        table.AddInt32('kind', 3);

        int32 value = 0;
        EXPECT_TRUE(table.FindInt32('same', value));
        // The first 'kind' entry is a string. The search stops there and does not go on to the
        // int32 behind it; as the next line shows, a failed search leaves the value alone.
        EXPECT_FALSE(table.FindInt32('kind', value));
        EXPECT_EQ(value, 1);
        EXPECT_FALSE(table.FindChunk('same'));
        // Entries keep the order in which they were added, duplicates included: two 'same', then
        // the string and the int32 of 'kind'. An index outside the table gives null.
        EXPECT_EQ(table[before + 3]->BlockKind(), kInt32Block);
        EXPECT_FALSE(table[before + 4] || table[-1]);

        // Dropping the first entries of an id lets the next ones count.
        table.RemoveBlocks('same');
        table.AddString('same', "again");
        table.AddInt32('late', 4);
        // Both numbers of 'same' are gone; had the second survived, it would come before the
        // string and be found.
        EXPECT_FALSE(table.FindInt32('same', value));
        EXPECT_TRUE(table.FindInt32('late', value));
        EXPECT_EQ(value, 4);
        if (before > 0) {
            EXPECT_TRUE(table.FindInt32('fill', value));
            EXPECT_EQ(value, 0);
            // Entry 4999 has its own number as its id, and must still be found after the removal
            // and the additions.
            EXPECT_TRUE(table.FindInt32(before - 1, value));
            EXPECT_EQ(value, before - 1);
        }

        OpenedStream in(Written([&](TBlockStreamWriter& writer) {
            // Write puts out the entries without a chunk around them. Read takes the contents of
            // the chunk that the reader has entered, so the test supplies one here and enters it
            // with NextBlock below.
            InChunk(writer, 'body', [&] { EXPECT_EQ(table.Write(writer), B_OK); });
        }));
        TBlockDataTable reread;
        ASSERT_TRUE(in.reader.NextBlock(nullptr));
        EXPECT_EQ(reread.Read(in.reader), B_OK);
        EXPECT_EQ(reread, table);
    }
}

TEST(BlockDataTable, KeepsWhatItReadsExceptTheKindsItHasNoUseFor)
{
    OpenedStream in(Written([](TBlockStreamWriter& writer) {
        InChunk(writer, 'body', [&] {
            writer.WriteBool(0, true);
            writer.WriteInt8(1, 1);
            writer.WriteInt16(2, -2);
            writer.WriteRect(3, BRect());
            writer.WriteString(4, nullptr);
            InChunk(writer, 5, [&] { writer.WriteInt64(6, 7), writer.WriteDouble(8, 0.5); });
        });
    }));
    TBlockDataTable table;
    ASSERT_TRUE(in.reader.NextBlock(nullptr));
    ASSERT_EQ(table.Read(in.reader), B_OK);
    // The int8 (1) and the rectangle (3) are gone without an error. The null string has become an
    // empty one, whose size below is 1 for its terminating zero.
    EXPECT_EQ(DumpStream(Written([&](TBlockStreamWriter& writer) { table.Write(writer); })),
              "0=true 2=-2 4=\"\" 5{6=7 8=0.5}");
    EXPECT_EQ(table.FindBlock(4)->BlockDataSize(), 1);

    TBlockDataTable nested;
    nested.AddInt64(6, 7);
    // Tables are equal when their entries are: with the double still missing they differ, and once
    // it is added they match.
    EXPECT_NE(*table.FindChunk(5), nested);
    nested.AddDouble(8, 0.5);
    EXPECT_EQ(*table.FindChunk(5), nested);
    int64 whole = 0;
    double real = 0;
    EXPECT_TRUE(nested.FindInt64(6, whole) && whole == 7 && nested.FindDouble(8, real) && real == 0.5);
}
