/*
 * Keeps a stream in a buffer while it is shorter than kMiniStreamCutoff and moves it to sectors
 * once a write reaches that size. FlushEntry copies what is still buffered into the mini stream,
 * which is written through the root entry's own writer.
 */
#include "compound/OLEEntryWriter.h"

#include "compound/OLEWriter.h"

#include <utility>

namespace {

// What the rest of a stream's last mini block holds.
constexpr uint8 kSmallStreamFill = 0xFF;

}  // namespace

TOLEEntryWriter::TOLEEntryWriter(TOLEEntry* entry, TOLEWriter* writer) : fEntry(entry), fWriter(writer)
{
    fEntry->SetDataSize(0);
    // A buffer that is not empty marks the stream as small. The root entry gets none, so the mini
    // stream goes straight to sectors.
    if (fEntry->Type() == kStreamEntry)
        fSmallData.assign(kMiniStreamCutoff, kSmallStreamFill);
}

status_t TOLEEntryWriter::Error() const
{
    return fWriter->Error();
}

status_t TOLEEntryWriter::WriteBytes(ByteSpan bytes)
{
    // Positions are int32, so this must come before anything advances.
    if (bytes.size() > size_t(INT32_MAX - fPosition))
        fWriter->Fail(B_FILE_TOO_LARGE);
    if (Error() != B_OK)
        return Error();

    // A stream of exactly kMiniStreamCutoff bytes belongs in sectors, as TOLEEntry::IsSmallStream
    // has it.
    if (IsSmall() && fPosition + bytes.size() < kMiniStreamCutoff) {
        std::ranges::copy(bytes, fSmallData.begin() + fPosition);
        Advance(bytes.size());
        return B_OK;
    }
    if (IsSmall()) {
        // What the stream held beyond the position is about to be overwritten.
        const ByteBuffer earlier = std::exchange(fSmallData, {});
        // The position restarts at 0 and the replay brings it back to where it was, ready for the
        // new bytes.
        WriteToSectors(ByteSpan(earlier).first(std::exchange(fPosition, 0)));
    }
    WriteToSectors(bytes);
    return Error();
}

bool TOLEEntryWriter::SetStreamPos(int32 position)
{
    if (position < 0 || position > StreamDataSize())
        return false;
    fPosition = position;
    if (!IsSmall())
        SeekToPosition();
    return true;
}

void TOLEEntryWriter::FlushEntry()
{
    if (!IsSmall())
        return;
    TSmallBlockManager* manager = fWriter->SmallBlockMgr();
    TOLEEntryWriter* miniStream = fWriter->EntryWriter(kRootEntryIndex);
    TInt32Table& blocks = fEntry->BlockList();
    // Whole mini blocks are copied, fill included: with 64-byte blocks, 100 bytes take two, the
    // second ending in 28 bytes of fill. An empty stream takes none.
    for (int32 start = 0; start < StreamDataSize() && Error() == B_OK; start += kMiniBlockSize) {
        const int32 block =
            start == 0 ? manager->NewSmallBlock() : manager->AppendSmallBlock(blocks.Values().back());
        blocks.AddValue(block);
        miniStream->SetStreamPos(block * kMiniBlockSize);
        miniStream->WriteBytes(ByteSpan(fSmallData).subspan(start, kMiniBlockSize));
    }
}

void TOLEEntryWriter::Advance(size_t count)
{
    fPosition += int32(count);
    // Overwriting earlier bytes must not shrink the stream.
    fEntry->SetDataSize(std::max(fPosition, StreamDataSize()));
}

void TOLEEntryWriter::WriteToSectors(ByteSpan bytes)
{
    for (ByteCursor in(bytes); !in.AtEnd() && Error() == B_OK;) {
        // Each part stops at a sector's end because the next sector of the chain may lie
        // elsewhere. With 512-byte sectors, 100 bytes at position 500 are written as 12 and 88.
        const ByteSpan part = in.BytesUpTo(kSectorSize - fPosition % kSectorSize);
        SeekToPosition();
        fWriter->write_bytes(part);
        Advance(part.size());
    }
}

// Also allocates the sector that holds the position, if the stream does not have it yet.
void TOLEEntryWriter::SeekToPosition()
{
    const int32 index = fPosition / kSectorSize;
    while (fEntry->NumBlocks() <= index)
        fWriter->BigBlockMgr()->ExtendChain(fEntry->BlockList());
    fWriter->seek(SectorOffset(fEntry->BlockNumber(index)) + fPosition % kSectorSize);
}
