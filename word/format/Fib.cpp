/*
 * Turns the information block's bytes into a Fib and back. ReadFib takes the head that both
 * layouts share, then fills the same arrays from counted lists or from fixed offsets, as nFib
 * decides. FlattenFib writes the counted layout only, in the order in which ReadFib takes it, so
 * the two must change together.
 */
#include "word/format/Fib.h"

#include <numeric>

namespace {

// The Word 6 layout has fixed offsets, and its pairs come in two blocks.
constexpr size_t kWord6StoryLengthsOffset = 0x34;
constexpr size_t kWord6PairsOffset = 0x58;
constexpr size_t kWord6LaterPairsOffset = 0x192;
constexpr size_t kWord6FirstLaterPair = 38;
constexpr size_t kWord6PairCount = 73;

FcLcb ReadPair(ByteCursor& in)
{
    // Braces evaluate from left to right, so fc is taken before lcb; call arguments would not
    // promise that.
    return {in.I32(), in.U32()};
}

// Reads a count and that many values. Later versions append values, which are dropped.
template <typename Array, typename Read>
void ReadCounted(ByteCursor& in, Array& values, Read read)
{
    const size_t count = in.U16();
    for (size_t i = 0; i < count && !in.Failed(); i++) {
        const auto value = read(in);
        // Surplus values are still read, or the next count would be sought in the wrong place. A
        // short list leaves the rest at zero.
        if (i < values.size())
            values[i] = value;
    }
}

void ReadWord97Fields(ByteCursor& in, Fib& fib)
{
    ReadCounted(in, fib.rgsw, [](ByteCursor& from) { return from.U16(); });
    ReadCounted(in, fib.rglw, [](ByteCursor& from) { return from.I32(); });
    ReadCounted(in, fib.rgfclcb, ReadPair);
}

void ReadWord6Fields(ByteCursor& in, Fib& fib)
{
    // Follows fcMac directly, so it must be read before the first seek.
    fib.rglw[kCbMac] = in.I32();
    in.Seek(kWord6StoryLengthsOffset);
    for (size_t i = kCcpText; i <= kCcpHdrTxbx; i++)
        fib.rglw[i] = in.I32();
    in.Seek(kWord6PairsOffset);
    // 38 pairs of 8 bytes from 0x58 end at 0x188, short of the second block at 0x192. Pairs 73 to
    // 92 stay zero.
    for (size_t i = 0; i < kWord6PairCount; i++) {
        if (i == kWord6FirstLaterPair)
            in.Seek(kWord6LaterPairsOffset);
        fib.rgfclcb[i] = ReadPair(in);
    }
}

}  // namespace

std::optional<ByteSpan> FcLcb::In(ByteSpan stream) const
{
    // Added in 64 bits, since fc + lcb can exceed 32. An empty structure may have a negative fc,
    // but not one past the end.
    if (int64(fc) + lcb > int64(stream.size()) || (fc < 0 && lcb > 0))
        return std::nullopt;
    return lcb == 0 ? ByteSpan() : stream.subspan(fc, lcb);
}

int64 Fib::StoryStart(FibLong story) const
{
    // Stops before `story` itself: with lengths 100 and 20 for the first two, kCcpHdd begins at
    // 120.
    return std::accumulate(&rglw[kCcpText], &rglw[story], int64(0));
}

Fib ReadFib(ByteCursor& in)
{
    Fib fib;
    for (uint16* field :
         {&fib.wIdent, &fib.nFib, &fib.nProduct, &fib.lid, &fib.pnNext, &fib.flags, &fib.nFibBack})
        *field = in.U16();
    fib.lKey = in.I32();
    fib.envr = in.U8();
    fib.flags2 = in.U8();
    fib.chs = in.U16();
    fib.chsTables = in.U16();
    fib.fcMin = in.I32();
    fib.fcMac = in.I32();
    if (IsWord97(fib.nFib))
        ReadWord97Fields(in, fib);
    else
        ReadWord6Fields(in, fib);
    return fib;
}

// The head takes 32 bytes, and the lists with their counts 30, 90 and 746.
ByteBuffer FlattenFib(const Fib& fib)
{
    ByteWriter out;
    out.U16(fib.wIdent).U16(fib.nFib).U16(fib.nProduct).U16(fib.lid).U16(fib.pnNext).U16(fib.flags);
    out.U16(fib.nFibBack).I32(fib.lKey).U8(fib.envr).U8(fib.flags2).U16(fib.chs).U16(fib.chsTables);
    out.I32(fib.fcMin).I32(fib.fcMac);
    out.U16(fib.rgsw.size());
    for (const uint16 value : fib.rgsw)
        out.U16(value);
    out.U16(fib.rglw.size());
    for (const int32 value : fib.rglw)
        out.I32(value);
    out.U16(fib.rgfclcb.size());
    for (const FcLcb& pair : fib.rgfclcb)
        out.I32(pair.fc).U32(pair.lcb);
    return out.Take();
}
