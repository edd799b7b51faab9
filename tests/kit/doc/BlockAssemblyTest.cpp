#include "kit/doc/BlockAssembly.h"

#include "tests/support/Streams.h"

#include <string>

namespace {

// The same blocks through a writer or an assembly, with one written to the writer directly in their midst:
// more blocks than an assembly holds at once, among them strings of every padding over what earlier blocks
// left in its room, an empty one, one with a NUL inside and one longer than an assembly holds.
template <typename Blocks>
void WriteBlocks(Blocks& blocks, TBlockStreamWriter& writer, const std::function<void()>& beforeDirect)
{
    blocks.BeginChunk('cell');
    for (int32 column = 0; column < 100; column++) {
        blocks.WriteInt32('colm', column);
        blocks.WriteDouble('valu', column / 3.0);
        blocks.WriteString('text', std::string_view("abcd").substr(0, size_t(column % 5)));
    }
    blocks.WriteString('text', std::string_view("a\0b", 3));
    blocks.WriteString('long', std::string(1000, 'x'));
    beforeDirect();
    writer.WriteInt32('styl', 7);
    blocks.EndChunk('cell');
}

}  // namespace

TEST(BlockAssembly, GivesTheBytesOfTheWriterAndKeepsItsFailure)
{
    const std::string direct =
        Written([](TBlockStreamWriter& writer) { WriteBlocks(writer, writer, [] {}); });
    const std::string assembled = Written([](TBlockStreamWriter& writer) {
        TBlockAssembly blocks(writer);
        WriteBlocks(blocks, writer, [&] { blocks.Flush(); });
        EXPECT_EQ(blocks.Flush(), B_OK);
    });
    EXPECT_EQ(assembled, direct);

    BMemoryIO readOnly({});
    TBlockStreamWriter writer(readOnly);
    TBlockAssembly blocks(writer);
    blocks.WriteInt32('colm', 1);
    EXPECT_EQ(blocks.Flush(), B_NOT_ALLOWED);
    blocks.WriteInt32('colm', 2);
    EXPECT_EQ(blocks.Flush(), B_NOT_ALLOWED);
}
