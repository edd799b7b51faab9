/*
 * Writes a bitmap as header and pixels into its own memory stream, and builds a bitmap back from
 * such bytes. The constructor and DetachBitmap must handle the header fields in the same order and
 * through the same big-endian helpers. Reading trusts no field until it has been checked against
 * the others.
 */
#include "platform/translation/BitmapStream.h"

namespace {

constexpr uint32 kBitmapMagic = 'bits';

template <typename T>
void PutBigEndian(ByteWriter& out, T value)
{
    // Going through the raw bits lets floats, enums and integers share one path; the cast compiles
    // only for four-byte types.
    out.U32(__builtin_bswap32(std::bit_cast<uint32>(value)));
}

template <typename T>
T GetBigEndian(ByteCursor& in)
{
    return std::bit_cast<T>(__builtin_bswap32(in.U32()));
}

}  // namespace

BBitmapStream::BBitmapStream(const BBitmap* bitmap)
{
    if (!bitmap)
        return;

    ByteWriter header;
    const BRect bounds = bitmap->Bounds();
    PutBigEndian(header, kBitmapMagic);
    for (const float edge : {bounds.left, bounds.top, bounds.right, bounds.bottom})
        PutBigEndian(header, edge);
    PutBigEndian(header, bitmap->BytesPerRow());
    PutBigEndian(header, bitmap->ColorSpace());
    PutBigEndian(header, uint32(bitmap->Bits().size()));

    fInitStatus = WriteExactly(header.Span());
    // The pixels follow only a complete header, so the status keeps the first failure.
    if (fInitStatus == B_OK)
        fInitStatus = WriteExactly(bitmap->Bits());
    Seek(0, SEEK_SET);
}

std::unique_ptr<BBitmap> BBitmapStream::DetachBitmap() const
{
    ByteCursor in(Buffer());
    const auto magic = GetBigEndian<uint32>(in);
    BRect bounds;
    for (float* edge : {&bounds.left, &bounds.top, &bounds.right, &bounds.bottom})
        *edge = GetBigEndian<float>(in);
    const auto bytesPerRow = GetBigEndian<int32>(in);
    const auto space = GetBigEndian<color_space>(in);
    const ByteSpan pixels = in.Bytes(GetBigEndian<uint32>(in));

    // The bounds size the allocation, so they must first agree with the pixels that are really there.
    const double size =
        (double(bounds.Width()) + 1) * (double(bounds.Height()) + 1) * BBitmap::kBytesPerPixel;
    // A width of 9 and a height of 4 stand for 10 * 5 = 50 pixels. Doubles cannot overflow here as
    // integers could, and a NaN bound compares unequal, so it is refused.
    if (magic != kBitmapMagic || (space != B_RGB32 && space != B_RGBA32) || size != double(pixels.size()))
        return nullptr;

    auto bitmap = std::make_unique<BBitmap>(bounds, space);
    // The flat copy below is right only if the new bitmap has the same row length and total size.
    if (!bitmap->IsValid() || bitmap->BytesPerRow() != bytesPerRow || bitmap->Bits().size() != pixels.size())
        return nullptr;
    std::copy(pixels.begin(), pixels.end(), bitmap->Bits().begin());
    return bitmap;
}
