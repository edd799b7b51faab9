#include "platform/interface/TextView.h"

namespace {

constexpr uint32 kRunArrayMagic = 'RUNS';

// Offset, font id, size and colour. Small, since a file has only about 4 KiB for its attributes.
constexpr size_t kRunSize = 16;

}  // namespace

ByteBuffer BTextView::FlattenRunArray(const text_run_array& runs)
{
    ByteWriter out;
    out.U32(kRunArrayMagic).U32(uint32(runs.size()));
    for (const auto& [offset, font, color] : runs) {
        out.I32(offset).U32(font.FamilyAndStyle()).F32(font.Size());
        out.U8(color.red).U8(color.green).U8(color.blue).U8(color.alpha);
    }
    return out.Take();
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
