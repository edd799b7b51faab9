/*
 * Puts blocks into the stream in the order of the calls, each with its id and kind in front. Small
 * blocks go out in one call, large ones header first and then in pieces, and WriteRest() goes on
 * where the stream took only a part. CreateStream() has to come first, and chunks have to end in
 * the reverse order of their beginning, which fOpenChunks checks.
 */
#include "kit/stream/BlockStreamWriter.h"

#include "platform/translation/BitmapStream.h"

status_t TBlockStreamWriter::CreateStream(uint32 majorKind, uint32 minorKind)
{
    fMajorKind = majorKind;
    fMinorKind = minorKind;
    Write(AsBytes(Signature));
    write_int32(kStreamByteOrder);
    write_int32(kStreamVersion);
    write_uint32(majorKind);
    // Failures stick, so the last result stands for all five writes. OpenStream() reads them in
    // this order.
    return write_uint32(minorKind);
}

// A chunk that ends out of turn fails the writing; the innermost open one, if any, still counts as closed.
status_t TBlockStreamWriter::EndChunkOutOfTurn()
{
    Fail(B_ERROR);
    if (!fOpenChunks.empty())
        fOpenChunks.pop_back();
    return fError;
}

status_t TBlockStreamWriter::WriteString(int32 id, std::string_view text)
{
    return WriteSized(id, kStringBlock, AsBytes(UpToNul(text)), true);
}

status_t TBlockStreamWriter::WriteString(int32 id, const char* text)
{
    // A null pointer has to be kept from the constructor of string_view. It gives size 0, whereas
    // an empty text gives size 1, the NUL.
    return text ? WriteString(id, std::string_view(text)) : WriteString(id, nullptr, 0);
}

status_t TBlockStreamWriter::WriteString(int32 id, const char* text, uint32 length)
{
    const std::string_view span = text ? std::string_view(text, length) : std::string_view();
    return WriteSized(id, kStringBlock, AsBytes(span), !span.empty() && span.back() != '\0');
}

status_t TBlockStreamWriter::WriteBytes(int32 id, ByteSpan bytes)
{
    return WriteSized(id, kRawBlock, bytes, false);
}

status_t TBlockStreamWriter::WriteBitmap(int32 id, const BBitmap* bitmap)
{
    const BBitmapStream serialised(bitmap);
    // Comes before WriteBytes(), so that a failed serialisation puts no block in the stream.
    Fail(serialised.InitCheck());
    return WriteBytes(id, serialised.Buffer());
}

status_t TBlockStreamWriter::Write(ByteSpan bytes)
{
    while (fError == B_OK && !bytes.empty()) {
        const ByteSpan piece = bytes.first(std::min(bytes.size(), kMaxTransfer));
        const int64 written = fStream.Write(piece.data(), piece.size());
        if (written != int64(piece.size()))
            return WriteRest(bytes, written);
        bytes = bytes.subspan(piece.size());
    }
    return fError;
}

status_t TBlockStreamWriter::WriteRest(ByteSpan bytes, int64 written)
{
    // Of 10 bytes with 6 written, Write() goes on with 4. A stream that takes 0 fails below, or
    // the two could call each other without end.
    if (written > 0)
        return Write(bytes.subspan(size_t(written)));
    Fail(written < 0 ? status_t(written) : B_ERROR);
    return fError;
}

status_t TBlockStreamWriter::WriteSized(int32 id, uint32 kind, ByteSpan bytes, bool addNul)
{
    static constexpr uint8 kZeros[4] = {};
    // A short payload is put together with its header and padding, and goes to the stream in one call.
    static constexpr size_t kMostAssembled = 116;

    const int64 size = int64(bytes.size()) + addNul;
    // NUL and padding are both zeros, so one tail covers them: 4 bytes and a NUL make size 5,
    // padding 3 and a tail of 4, the most that kZeros holds.
    const size_t tail = size_t(addNul) + size_t(PaddingAfter(size));
    if (size + PaddingAfter(size) > INT32_MAX)
        Fail(B_FILE_TOO_LARGE);
    if (bytes.size() <= kMostAssembled) {
        constexpr size_t kPayloadStart = kBlockHeaderSize + sizeof(int32);
        uint8 block[kPayloadStart + kMostAssembled + sizeof(kZeros)];
        StoreLE(block, id);
        StoreLE(block + sizeof(int32), kind);
        StoreLE(block + kBlockHeaderSize, int32(size));
        if (!bytes.empty())
            std::memcpy(block + kPayloadStart, bytes.data(), bytes.size());
        // All four zeros are copied whatever the tail needs, and first() below lets only `tail` of
        // them out.
        std::memcpy(block + kPayloadStart + bytes.size(), kZeros, sizeof(kZeros));
        const ByteSpan assembled = ByteSpan(block).first(kPayloadStart + bytes.size() + tail);
        if (fError != B_OK)
            return fError;
        const int64 written = fStream.Write(assembled.data(), assembled.size());
        return written == int64(assembled.size()) ? B_OK : WriteRest(assembled, written);
    }
    WriteValues(id, kind, int32(size));
    Write(bytes);
    return Write(ByteSpan(kZeros).first(tail));
}

void TBlockStreamWriter::Fail(status_t status)
{
    if (fError == B_OK)
        fError = status;
}
