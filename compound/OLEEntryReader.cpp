/*
 * Reads a stream from its copy in memory and translates between stream positions and file offsets.
 * The offsets come from the entry's block list through the TOLEReader, whose status is held by
 * reference, so a failed read here also stops its other entry readers.
 */
#include "compound/OLEEntryReader.h"

#include "compound/OLEReader.h"

TOLEEntryReader::TOLEEntryReader(const TOLEEntry* entry, TOLEReader* reader, TOLEStreamBytes bytes)
    : fEntry(entry), fReader(reader), fStatus(reader->fStatus), fBytes(std::move(bytes))
{
}

status_t TOLEEntryReader::ReadBytes(void* buffer, size_t count)
{
    if (fStatus != B_OK)
        return fStatus;
    const ByteSpan bytes = ByteCursor(Bytes(), fPosition).BytesUpTo(count);
    std::ranges::copy(bytes, static_cast<uint8*>(buffer));
    fPosition += int32(bytes.size());
    if (bytes.size() < count)
        FailAtEnd();
    return fStatus;
}

bool TOLEEntryReader::SetStreamPos(int32 position)
{
    if (position < 0 || position > StreamDataSize())
        return false;
    fPosition = position;
    return true;
}

int64 TOLEEntryReader::GetFilePos() const
{
    const std::optional<int64> block = fReader->BlockOffset(*fEntry, fPosition / BlockSize());
    // With 512-byte sectors, position 1000 lies 488 bytes into block 1.
    return block ? *block + fPosition % BlockSize() : 0;
}

bool TOLEEntryReader::MapToStreamPos(int64 fileOffset, int32& position) const
{
    // The blocks of a chain may lie anywhere in the file, so each one is tried in turn.
    for (int32 index = 0; index < fEntry->NumBlocks(); index++) {
        const std::optional<int64> block = fReader->BlockOffset(*fEntry, index);
        if (!block || fileOffset < *block || fileOffset >= *block + BlockSize())
            continue;
        const int64 found = int64(index) * BlockSize() + fileOffset - *block;
        // The last block may reach past the stream's data; the position just after the last byte
        // is still accepted.
        if (found > StreamDataSize())
            return false;
        position = int32(found);
        return true;
    }
    return false;
}

bool TOLEEntryReader::SetFilePos(int64 fileOffset)
{
    return MapToStreamPos(fileOffset, fPosition);
}

void TOLEEntryReader::FailAtEnd()
{
    if (fStatus != B_OK)
        return;
    // A failed read leaves the position at the end, even if some bytes remained.
    fPosition = StreamDataSize();
    fStatus = B_ERROR;
}
