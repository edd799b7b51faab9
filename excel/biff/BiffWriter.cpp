#include "excel/biff/BiffWriter.h"

#include "excel/biff/Text.h"
#include "kit/shell/Assertion.h"

#include <limits>

TBiffWriter& TBiffWriter::BeginRecord(RecordID id)
{
    fRecord.Clear();
    return WriteShort(id).WriteShort(0);
}

TBiffWriter& TBiffWriter::WriteShorts(std::initializer_list<int32> values)
{
    for (const int32 value : values)
        WriteShort(value);
    return *this;
}

TBiffWriter& TBiffWriter::WriteBytes(ByteSpan bytes)
{
    fRecord.Bytes(bytes);
    return *this;
}

TBiffWriter& TBiffWriter::WriteByteCountedText(std::string_view text)
{
    const std::string bytes = ConvertText(text, kBiff5TextLimit);
    return WriteChar(bytes.size()).WriteBytes(AsBytes(bytes));
}

TBiffWriter& TBiffWriter::WriteShortCountedText(std::string_view text, size_t limit)
{
    const std::string bytes = ConvertText(text, limit);
    return WriteShort(bytes.size()).WriteBytes(AsBytes(bytes));
}

status_t TBiffWriter::EndRecord()
{
    const size_t length = fRecord.Size() - kRecordHeaderSize;
    ASSERT(length <= kBiff5RecordLimit);
    fRecord.Patch(sizeof(RecordID), uint16(length));
    return fStream.WriteBytes(fRecord.Span());
}

status_t TBiffWriter::WriteRecord(RecordID id, std::initializer_list<int32> values)
{
    return BeginRecord(id).WriteShorts(values).EndRecord();
}

status_t TBiffWriter::WriteBOF(uint16 substream)
{
    constexpr uint16 kBuild = 0x0BBC;
    constexpr uint16 kYear = 0x07CA;
    return WriteRecord(kBOFRecord, {kBiff5, substream, kBuild, kYear});
}

void TBiffWriter::Patch(int32 position, std::span<const int32> values)
{
    const int32 end = Position();
    if (values.empty() || !fStream.SetStreamPos(position))
        return;
    for (const int32 value : values)
        fStream.WriteLong(value);
    fStream.SetStreamPos(end);
}

uint16 ToField(double measure)
{
    return measure > 0 ? uint16(std::min<double>(measure, std::numeric_limits<uint16>::max())) : 0;
}
