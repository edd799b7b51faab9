#pragma once

#include "compound/OLEEntry.h"
#include "platform/support/Bytes.h"
#include "platform/support/Errors.h"

class TOLEWriter;

// Writes one stream of a compound file. It belongs to its TOLEWriter and shares that writer's status. The
// stream stays in memory for as long as it is small enough for the mini stream.
class TOLEEntryWriter {
public:
    TOLEEntryWriter(TOLEEntry* entry, TOLEWriter* writer);

    status_t Error() const;

    // Write at the position and advance it. A failure is also kept for TOLEWriter::DocumentComplete.
    status_t WriteBytes(ByteSpan bytes);
    status_t WriteChar(int8 value) { return Write(value); }
    status_t WriteShort(int16 value) { return Write(value); }
    status_t WriteLong(int32 value) { return Write(value); }
    status_t WriteDouble(double value) { return Write(value); }

    int32 GetStreamPos() const { return fPosition; }
    int32 StreamDataSize() const { return fEntry->DataSize(); }

    // False, and no change, outside 0 to StreamDataSize().
    bool SetStreamPos(int32 position);

    // Moves a stream that is still in memory into the mini stream. For the TOLEWriter, once, at the end.
    void FlushEntry();

private:
    template <typename T>
    status_t Write(T value)
    {
        uint8 bytes[sizeof(T)];
        StoreLE(bytes, value);
        return WriteBytes(bytes);
    }

    bool IsSmall() const { return !fSmallData.empty(); }
    void Advance(size_t count);
    void WriteToSectors(ByteSpan bytes);
    void SeekToPosition();

    TOLEEntry* fEntry;
    TOLEWriter* fWriter;
    int32 fPosition = 0;
    ByteBuffer fSmallData;
};
