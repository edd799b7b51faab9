#include "kit/doc/Attachment.h"

#include "kit/doc/ModelSupport.h"

status_t TAttachment::Write(TBlockStreamWriter& writer) const
{
    writer.BeginChunk(kAttachmentID);
    WriteCode(writer, kKindID, Kind());
    WriteData(writer);
    return writer.EndChunk(kAttachmentID);
}

status_t TAttachment::ReadData(TBlockStreamReader& reader)
{
    return reader.ForEachRemainingBlock([&](int32 id) { ReadBlock(reader, id); });
}
