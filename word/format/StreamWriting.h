#pragma once

#include "compound/OLEEntryWriter.h"
#include "word/format/Fib.h"

// Failures of all these stay with the compound file's writer.

// Writes a structure at the stream's position and says where it lies.
inline FcLcb AppendStructure(TOLEEntryWriter& stream, ByteSpan bytes)
{
    const int32 start = stream.GetStreamPos();
    stream.WriteBytes(bytes);
    return {start, uint32(bytes.size())};
}

// Moves to `position`, filling the stream with zeros up to there if it is shorter.
inline void setEntryPosition(TOLEEntryWriter& stream, int64 position)
{
    const int32 size = stream.StreamDataSize();
    stream.SetStreamPos(int32(std::min<int64>(position, size)));
    if (position > size)
        stream.WriteBytes(ByteBuffer(position - size));
}

// Writes a property page at the next page boundary and gives its number. `page` is kPageSize bytes long.
inline int32 AppendPage(TOLEEntryWriter& stream, ByteSpan page)
{
    const int64 number = (int64(stream.GetStreamPos()) + kPageSize - 1) / kPageSize;
    setEntryPosition(stream, number * kPageSize);
    stream.WriteBytes(page);
    return int32(number);
}
