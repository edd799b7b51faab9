#pragma once

#include "compound/OLEWriter.h"
#include "excel/biff/Records.h"
#include "platform/support/Bytes.h"

#include <initializer_list>
#include <string_view>

// Writes BIFF5 records to a stream of a compound file. A record is collected between BeginRecord and
// EndRecord; the calls in between chain. A failure stays in the compound file's writer.
class TBiffWriter {
public:
    explicit TBiffWriter(TOLEEntryWriter& stream) : fStream(stream) {}

    TBiffWriter& BeginRecord(RecordID id);
    TBiffWriter& WriteChar(uint8 value) { return Put(value); }
    TBiffWriter& WriteShort(uint16 value) { return Put(value); }
    TBiffWriter& WriteLong(uint32 value) { return Put(value); }
    TBiffWriter& WriteDouble(double value) { return Put(value); }
    TBiffWriter& WriteShorts(std::initializer_list<int32> values);
    TBiffWriter& WriteBytes(ByteSpan bytes);

    // UTF-8 text in the workbook's code page, after its length in one byte. A longer one is cut.
    TBiffWriter& WriteByteCountedText(std::string_view text);

    // The same with a length of two bytes, cut to `limit`.
    TBiffWriter& WriteShortCountedText(std::string_view text, size_t limit);

    status_t EndRecord();

    // A whole record whose body is these 16-bit values.
    status_t WriteRecord(RecordID id, std::initializer_list<int32> values = {});

    // The BOF record that opens a substream of this type.
    status_t WriteBOF(uint16 substream);

    // The stream offset of the next record.
    int32 Position() const { return fStream.GetStreamPos(); }

    // Overwrites 32-bit values of a record that has been written.
    void Patch(int32 position, std::span<const int32> values);

    status_t Error() const { return fStream.Error(); }

private:
    template <typename T>
    TBiffWriter& Put(T value)
    {
        fRecord.Put(value);
        return *this;
    }

    TOLEEntryWriter& fStream;
    ByteWriter fRecord;  // with its header
};

// A measure as a 16-bit field: cut toward zero, and held within what the field can say.
uint16 ToField(double measure);
