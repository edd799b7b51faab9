#pragma once

#include "kit/doc/Attachment.h"
#include "kit/stream/BlockFormat.h"

#include <memory>
#include <vector>

class TTranslatorDoc;

// The base of all content: text, a spreadsheet or a table. A part is owned by the one sheet, frame,
// footnote or table cell that holds it, and must not outlive its document.
class TTranslatorPart {
public:
    explicit TTranslatorPart(TTranslatorDoc& doc) : fDoc(doc) {}
    virtual ~TTranslatorPart() = default;

    TTranslatorPart(const TTranslatorPart&) = delete;
    TTranslatorPart& operator=(const TTranslatorPart&) = delete;

    virtual uint32 PartKind() const = 0;

    int32 Attachments() const { return int32(fAttachments.size()); }
    TAttachment* AttachmentPtr(int32 index) const;
    void AddAttachment(std::unique_ptr<TAttachment> attachment);

    // Writes the part as a chunk with the id that its container gives it.
    status_t Write(TBlockStreamWriter& writer, int32 chunkID) const;

    // Reads the rest of the part's chunk, which is the innermost open one, skipping the blocks that it does
    // not know.
    status_t ReadData(TBlockStreamReader& reader);

protected:
    // An override calls these before it writes its own blocks, and for the ids that it leaves.
    // Failures stay in the writer or the reader.
    virtual void WriteData(TBlockStreamWriter& writer) const;
    virtual void ReadBlock(TBlockStreamReader& reader, int32 id);

    TTranslatorDoc& Doc() const { return fDoc; }

private:
    static void ReadAttachment(TBlockStreamReader& reader);

    TTranslatorDoc& fDoc;
    std::vector<std::unique_ptr<TAttachment>> fAttachments;
};
