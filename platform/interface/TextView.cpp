#include "platform/interface/TextView.h"

namespace {

constexpr uint32 kRunArrayMagic = 'RUNS';

// Offset, font id, size and colour. Small, since a file has only about 4 KiB for its attributes.
constexpr size_t kRunSize = 16;

}  // namespace

size_t BTextView::FlattenedRunArraySize(size_t runCount)
{
    return 2 * sizeof(uint32) + runCount * kRunSize;
}

ByteBuffer BTextView::FlattenRunArray(const text_run_array& runs)
{
    // Sized at once and filled in place: a long text has many runs.
    ByteBuffer flat(FlattenedRunArraySize(runs.size()));
    uint8* at = flat.data();
    const auto put = [&at](auto value) {
        StoreLE(at, value);
        at += sizeof(value);
    };
    put(kRunArrayMagic);
    put(uint32(runs.size()));
    for (const auto& [offset, font, color] : runs) {
        put(offset);
        put(font.FamilyAndStyle());
        put(font.Size());
        for (const uint8 channel : {color.red, color.green, color.blue, color.alpha})
            put(channel);
    }
    return flat;
}

text_run_array BTextView::UnflattenRunArray(ByteSpan bytes)
{
    ByteCursor in(bytes);
    if (in.U32() != kRunArrayMagic)
        return {};
    const uint32 count = in.U32();
    if (count > in.Remaining() / kRunSize)
        return {};

    text_run_array runs(count);
    for (text_run& run : runs) {
        run.offset = in.I32();
        run.font.SetFamilyAndStyle(in.U32());
        run.font.SetSize(in.F32());
        run.color = {in.U8(), in.U8(), in.U8(), in.U8()};
    }
    return runs;
}
