#pragma once

#include "platform/support/Types.h"

class TBlockStreamReader;
class TBlockStreamWriter;

// The base of data that is attached to a part. The translators define no kind of attachment, and
// a part that is read from a stream drops those it meets.
class TAttachment {
public:
    virtual ~TAttachment() = default;

    virtual uint32 Kind() const { return '\?\?\?\?'; }

    // Writes an 'atch' chunk: the kind, then what WriteData adds.
    status_t Write(TBlockStreamWriter& writer) const;

    // Offers the remaining blocks of the open chunk to ReadBlock and skips what it leaves unread.
    status_t ReadData(TBlockStreamReader& reader);

protected:
    virtual void WriteData(TBlockStreamWriter&) const {}
    virtual void ReadBlock(TBlockStreamReader&, int32 /*id*/) {}
};
