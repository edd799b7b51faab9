/*
 * Frames a part as a chunk and hands its blocks to the virtual WriteData and ReadBlock, where a
 * derived part adds its own content. Attachments are written, but skipped on reading.
 */
#include "kit/doc/TranslatorPart.h"

#include "kit/doc/ModelSupport.h"

TAttachment* TTranslatorPart::AttachmentPtr(int32 index) const
{
    return OwnedItemAt(fAttachments, index);
}

void TTranslatorPart::AddAttachment(std::unique_ptr<TAttachment> attachment)
{
    fAttachments.push_back(std::move(attachment));
}

status_t TTranslatorPart::Write(TBlockStreamWriter& writer, int32 chunkID) const
{
    writer.BeginChunk(chunkID);
    // The kind goes first, because TTranslatorDoc::ReadPart must know which class to create before
    // it can read any content.
    WriteCode(writer, kKindID, PartKind());
    WriteData(writer);
    return writer.EndChunk(chunkID);
}

void TTranslatorPart::WriteData(TBlockStreamWriter& writer) const
{
    for (const auto& attachment : fAttachments)
        attachment->Write(writer);
}

status_t TTranslatorPart::ReadData(TBlockStreamReader& reader)
{
    return reader.ForEachRemainingBlock([&](int32 id) { ReadBlock(reader, id); });
}

void TTranslatorPart::ReadBlock(TBlockStreamReader& reader, int32 id)
{
    if (id == kAttachmentID)
        ReadAttachment(reader);
}

// The kit knows no kind of attachment that it could rebuild.
void TTranslatorPart::ReadAttachment(TBlockStreamReader& reader)
{
    reader.SkipBlock();
}
