#pragma once

#include "compound/OLEWriter.h"
#include "excel/biff/Records.h"
#include "kit/shell/Assertion.h"
#include "platform/support/Bytes.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

// Writes BIFF5 records to a stream of a compound file. A record is collected between BeginRecord and
// EndRecord; the calls in between chain. Whole records are gathered and handed to the stream in large
// pieces, since a workbook has hundreds of thousands of small ones: Flush hands over the rest, and must
// come before the compound file is completed. A failure stays in the compound file's writer, and shows
// in Error once the records before it have been handed over.
class TBiffWriter {
public:
    explicit TBiffWriter(TOLEEntryWriter& stream) : fStream(stream) {}

    // Inline, like the writes between them, since every cell is a record.
    TBiffWriter& BeginRecord(RecordID id)
    {
        fRecordStart = fSize;
        return WriteShort(id).WriteShort(0);
    }
    TBiffWriter& WriteChar(uint8 value) { return Put(value); }
    TBiffWriter& WriteShort(uint16 value) { return Put(value); }
    TBiffWriter& WriteLong(uint32 value) { return Put(value); }
    TBiffWriter& WriteDouble(double value) { return Put(value); }
    TBiffWriter& WriteShorts(std::initializer_list<int32> values)
    {
        uint8* at = Room(values.size() * sizeof(uint16));
        for (const int32 value : values) {
            StoreLE(at, uint16(value));
            at += sizeof(uint16);
        }
        return *this;
    }
    TBiffWriter& WriteBytes(ByteSpan bytes);

    // Begins a record of a cell with the row, column and XF that all of them start with, in one piece.
    TBiffWriter& BeginCellRecord(RecordID id, uint16 row, uint16 column, uint16 xf)
    {
        constexpr size_t kCellHeadSize = kRecordHeaderSize + 3 * sizeof(uint16);
        fRecordStart = fSize;
        uint8* const at = Room(kCellHeadSize);
        StoreLE(at, uint16(id));
        StoreLE(at + sizeof(uint16), uint16(0));  // the length, which EndRecord sets
        StoreLE(at + kRecordHeaderSize, row);
        StoreLE(at + kRecordHeaderSize + sizeof(uint16), column);
        StoreLE(at + kRecordHeaderSize + 2 * sizeof(uint16), xf);
        return *this;
    }

    // UTF-8 text in the workbook's code page, after its length in one byte. A longer one is cut.
    TBiffWriter& WriteByteCountedText(std::string_view text);

    // The same with a length of two bytes, cut to `limit`.
    TBiffWriter& WriteShortCountedText(std::string_view text, size_t limit);

    void EndRecord()
    {
        const size_t length = fSize - fRecordStart - kRecordHeaderSize;
        ASSERT(length <= kBiff5RecordLimit);
        StoreLE(fPending.data() + fRecordStart + sizeof(RecordID), uint16(length));
        fRecordStart = fSize;
        if (fSize >= kPendingLimit)
            Flush();
    }

    // A whole record whose body is these 16-bit values.
    void WriteRecord(RecordID id, std::initializer_list<int32> values = {});

    // The BOF record that opens a substream of this type.
    void WriteBOF(uint16 substream);

    // The stream offset of the next record.
    int32 Position() const { return fStream.GetStreamPos() + int32(fSize); }

    // Overwrites 32-bit values of a record that has been written.
    void Patch(int32 position, std::span<const int32> values);

    // Hands the gathered records to the stream.
    void Flush();

    status_t Error();

private:
    // Records gathered before they go to the stream: large enough that handing them over costs little, small
    // enough to stay in the cache.
    static constexpr size_t kPendingLimit = 64 * 1024;

    template <typename T>
    TBiffWriter& Put(T value)
    {
        StoreLE(Room(sizeof(T)), value);
        return *this;
    }

    // Makes room for `count` more bytes, and answers where they go.
    uint8* Room(size_t count)
    {
        if (fSize + count > fPending.size())
            Grow(count);
        uint8* at = fPending.data() + fSize;
        fSize += count;
        return at;
    }
    void Grow(size_t count);
    std::string_view InCodePage(std::string_view text);

    TOLEEntryWriter& fStream;
    ByteBuffer fPending;  // its first fSize bytes are whole records, then the one being collected
    size_t fSize = 0;
    size_t fRecordStart = 0;  // of the one being collected

    std::unordered_map<char32_t, std::string> fCharacterBytes;  // in the code page, of those met so far
    std::string fConverted;                                     // the last text that InCodePage converted
};

// A measure as a 16-bit field: cut toward zero, and held within what the field can say.
uint16 ToField(double measure);
