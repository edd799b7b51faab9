#pragma once

#include "kit/stream/BlockFormat.h"
#include "platform/interface/Geometry.h"
#include "platform/support/DataIO.h"

#include <vector>

class BBitmap;

// Writes a native stream, strictly forward, to a stream that the caller owns.
//
// The first failure sticks: every later operation writes nothing, and each returns Error(), so a caller may
// write a whole unit and test once. B_ERROR means unbalanced chunks or a stream that accepts nothing; any
// other failure is the stream's own.
class TBlockStreamWriter {
public:
    explicit TBlockStreamWriter(BPositionIO& stream) : fStream(stream) {}

    // Writes the header. Called once, first.
    status_t CreateStream(uint32 majorKind, uint32 minorKind);

    [[nodiscard]] status_t Error() const { return fError; }
    uint32 MajorKind() const { return fMajorKind; }
    uint32 MinorKind() const { return fMinorKind; }

    // These are inline, as an importer calls them for every field of every cell and run.
    status_t BeginChunk(int32 id)
    {
        fOpenChunks.push_back(id);
        return WriteValues(id, kChunkBegin);
    }
    status_t EndChunk(int32 id)
    {
        if (fOpenChunks.empty() || fOpenChunks.back() != id)
            return EndChunkOutOfTurn();
        fOpenChunks.pop_back();
        return WriteValues(id, kChunkEnd);
    }

    status_t WriteBool(int32 id, bool value) { return WriteValues(id, kBoolBlock, int32(value)); }
    status_t WriteInt8(int32 id, int8 value) { return WriteValues(id, kInt8Block, int32(value)); }
    status_t WriteInt16(int32 id, int16 value) { return WriteValues(id, kInt16Block, int32(value)); }
    status_t WriteInt32(int32 id, int32 value) { return WriteValues(id, kInt32Block, value); }
    status_t WriteFloat(int32 id, float value) { return WriteValues(id, kFloatBlock, value); }
    status_t WriteInt64(int32 id, int64 value) { return WriteValues(id, kInt64Block, value); }
    status_t WriteDouble(int32 id, double value) { return WriteValues(id, kDoubleBlock, value); }
    status_t WritePoint(int32 id, BPoint point) { return WriteValues(id, kPointBlock, point.x, point.y); }
    status_t WriteRect(int32 id, BRect rect)
    {
        return WriteValues(id, kRectBlock, rect.left, rect.top, rect.right, rect.bottom);
    }

    // The text up to its first NUL, and one NUL. A null pointer gives a block of size 0.
    status_t WriteString(int32 id, std::string_view text);
    status_t WriteString(int32 id, const char* text);
    // The span as it is, and a NUL unless it is empty or ends in one.
    status_t WriteString(int32 id, const char* text, uint32 length);

    status_t WriteBytes(int32 id, ByteSpan bytes);

    // The bitmap as BBitmapStream serialises it; an empty block for none.
    status_t WriteBitmap(int32 id, const BBitmap* bitmap);

    // For assembling a block by hand.
    status_t Write(ByteSpan bytes);
    status_t WriteBlockHeader(int32 id, uint32 kind) { return WriteValues(id, kind); }
    status_t write_int32(int32 value) { return WriteValues(value); }
    status_t write_uint32(uint32 value) { return WriteValues(value); }

private:
    // Most blocks are a few bytes, which go to the stream in one call of a size known here, so that a stream
    // held in memory takes them with a few moves.
    template <typename... Values>
    status_t WriteValues(Values... values)
    {
        uint8 bytes[(sizeof(Values) + ...)];
        uint8* at = bytes;
        ((StoreLE(at, values), at += sizeof(Values)), ...);
        return WriteSmall(bytes);
    }

    template <size_t Size>
    status_t WriteSmall(const uint8 (&bytes)[Size])
    {
        if (fError != B_OK)
            return fError;
        const int64 written = fStream.Write(bytes, Size);
        return written == int64(Size) ? B_OK : WriteRest(bytes, written);
    }

    // Goes on after the stream took `written` of `bytes`, or failed.
    status_t WriteRest(ByteSpan bytes, int64 written);

    status_t EndChunkOutOfTurn();
    status_t WriteSized(int32 id, uint32 kind, ByteSpan bytes, bool addNul);
    void Fail(status_t status);

    BPositionIO& fStream;
    std::vector<int32> fOpenChunks;
    uint32 fMajorKind = 0;
    uint32 fMinorKind = 0;
    status_t fError = B_OK;
};
