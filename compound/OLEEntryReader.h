#pragma once

#include "compound/OLEEntry.h"
#include "platform/support/Bytes.h"
#include "platform/support/Errors.h"

#include <memory>
#include <span>

class TOLEReader;

// The bytes of a stream, in room that is not cleared first: every byte of it is then read from the file, and
// a large workbook's stream is megabytes.
struct TOLEStreamBytes {
    std::unique_ptr<uint8[]> data;
    size_t size = 0;

    TOLEStreamBytes() = default;
    explicit TOLEStreamBytes(size_t count) : data(std::make_unique_for_overwrite<uint8[]>(count)), size(count)
    {
    }
    std::span<uint8> Span() { return {data.get(), size}; }
};

// One stream of a compound file, held in memory, with a position of its own. It comes from
// TOLEReader::GetEntryReader and shares that reader's status: after a failure every read gives zeros.
class TOLEEntryReader {
public:
    TOLEEntryReader(const TOLEEntry* entry, TOLEReader* reader, TOLEStreamBytes bytes);

    status_t Error() const { return fStatus; }

    // The whole stream, for a parser with a cursor of its own; valid as long as this object.
    ByteSpan Bytes() const { return {fBytes.data.get(), fBytes.size}; }
    int32 StreamDataSize() const { return int32(fBytes.size); }

    // Reads at the position and advances it. A read beyond the end delivers the bytes before the end and
    // fails with B_ERROR.
    status_t ReadBytes(void* buffer, size_t count);
    int8 ReadChar() { return Read<int8>(); }
    int16 ReadShort() { return Read<int16>(); }
    int32 ReadLong() { return Read<int32>(); }
    double ReadDouble() { return Read<double>(); }

    int32 GetStreamPos() const { return fPosition; }

    // False, and no change, outside 0 to StreamDataSize().
    bool SetStreamPos(int32 position);

    // The offset in the file of the position; 0 where the stream has no block.
    int64 GetFilePos() const;

    // The position that lies at an offset in the file. False, and no change, if it is not in this stream.
    bool MapToStreamPos(int64 fileOffset, int32& position) const;
    bool SetFilePos(int64 fileOffset);

private:
    template <typename T>
    T Read()
    {
        if (fStatus != B_OK || fBytes.size - fPosition < sizeof(T)) {
            FailAtEnd();
            return T();
        }
        fPosition += sizeof(T);
        return LoadLE<T>(fBytes.data.get() + fPosition - sizeof(T));
    }

    void FailAtEnd();
    int32 BlockSize() const { return fEntry->IsSmallStream() ? kMiniBlockSize : kSectorSize; }

    const TOLEEntry* fEntry;
    const TOLEReader* fReader;
    status_t& fStatus;
    TOLEStreamBytes fBytes;
    int32 fPosition = 0;
};
