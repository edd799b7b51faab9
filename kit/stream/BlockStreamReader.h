#pragma once

#include "kit/stream/BlockFormat.h"
#include "platform/interface/Geometry.h"
#include "platform/support/DataIO.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class BBitmap;

// Reads a native stream block by block from a stream that the caller owns.
//
// The first failure sticks: afterwards no block is entered and every read returns Error() and gives 0, so a
// caller may read a whole unit and test once. B_ERROR means a malformed stream, one that is cut short
// included; any other failure is the stream's own. A block is entered only if the input holds all of it, so
// BlockDataSize() may safely size an allocation.
class TBlockStreamReader {
public:
    static constexpr size_t kMaxOpenChunks = 500;

    explicit TBlockStreamReader(BPositionIO& stream) : fStream(stream) {}

    // Reads the header. If the signature is not there, rewinds the input so that it can be read as something
    // else.
    [[nodiscard]] status_t OpenStream();

    [[nodiscard]] status_t Error() const { return fError; }
    int32 Version() const { return fVersion; }
    uint32 MajorKind() const { return fMajorKind; }
    uint32 MinorKind() const { return fMinorKind; }

    // Ends the reading with `status`, for a fault that only the caller can see. Returns Error().
    status_t Fail(status_t status = B_ERROR);

    // Enters the next block, whatever was left unread of the current one. False after a failure, at the end
    // of the stream and, with `stopAtChunkEnd`, at the end of a chunk.
    bool NextBlock(int32* id, uint32* kind = nullptr, bool stopAtChunkEnd = true);

    int32 BlockID() const { return fID; }
    uint32 BlockKind() const { return fKind; }
    int32 BlockDataSize() const { return fDataSize; }
    bool AtChunkBegin() const { return fKind == kChunkBegin; }

    // Skips the current block, or the whole chunk that it begins.
    status_t SkipBlock();

    // Calls `visit(id)` on each block of the chunk that the current block begins, and skips what `visit`
    // leaves unread, chunks included. A block that begins no chunk counts as an empty one, so readers that
    // recurse through here go no deeper than the chunks do. Returns Error().
    template <typename Visitor>
    status_t ForEachBlock(Visitor&& visit)
    {
        return AtChunkBegin() ? ForEachRemainingBlock(visit) : fError;
    }

    // The same for the rest of the innermost open chunk, or of the stream. `visit` may itself read that rest.
    template <typename Visitor>
    status_t ForEachRemainingBlock(Visitor&& visit)
    {
        const size_t depth = fDepth;
        for (int32 id = 0; fDepth == depth && NextBlock(&id);) {
            visit(id);
            if (fDepth > depth)
                SkipToDepth(depth);
        }
        return fError;
    }

    // These take the next bytes of the current payload, whatever its kind, and fail if it has too few.
    status_t ReadBytes(void* buffer, int32 length);
    status_t ReadBool(bool* value);
    status_t ReadInt8(int8* value);
    status_t ReadInt16(int16* value);
    status_t ReadInt32(int32* value) { return ReadValue(value); }
    status_t ReadFloat(float* value) { return ReadValue(value); }
    status_t ReadInt64(int64* value) { return ReadValue(value); }
    status_t ReadDouble(double* value) { return ReadValue(value); }
    status_t ReadPoint(BPoint* point);
    status_t ReadRect(BRect* rect);

    // The number of blocks that are to follow. Fails if it is negative or the input has no room for them.
    status_t ReadCount(int32* count);

    // The whole payload; empty after a failure.
    std::string ReadPayload();
    // The payload up to its first NUL.
    std::string ReadString();
    // At most `max` bytes of the payload, with no terminator added.
    status_t ReadString(void* buffer, int32 max);

    // Gives no bitmap, and no failure, for a payload that holds none.
    status_t ReadBitmap(std::unique_ptr<BBitmap>* bitmap);

private:
    // Fixed-size reads are done here, in one call of a size known here, so that a stream held in memory gives
    // the bytes with a few moves.
    template <typename T>
    status_t ReadValue(T* value)
    {
        uint8 bytes[sizeof(T)];
        if (fError == B_OK && int64(sizeof(T)) <= fUnread) {
            fUnread -= int64(sizeof(T));
            if (read(bytes, sizeof(T)) == B_OK) {
                *value = LoadLE<T>(bytes);
                return B_OK;
            }
        } else if (int64(sizeof(T)) > fUnread) {
            Fail();
        }
        *value = T();
        return fError;
    }

    status_t read(void* buffer, size_t size)
    {
        if (fError != B_OK)
            return fError;
        const int64 got = fStream.Read(buffer, size);
        return got == int64(size) ? B_OK : Fail(got < 0 ? status_t(got) : B_ERROR);
    }

    bool EnterPayload(int64 size);
    bool EnterChunk();
    bool LeaveChunk();
    void SkipToDepth(size_t depth);
    void next_block();
    int32 read_int32();

    BPositionIO& fStream;
    int64 fStreamSize = 0;
    int32 fVersion = 0;
    uint32 fMajorKind = 0;
    uint32 fMinorKind = 0;
    int32 fID = 0;
    uint32 fKind = 0;
    int32 fDataSize = 0;
    int64 fUnread = 0;  // of the current payload, padding included
    status_t fError = B_OK;
    // The ids of the open chunks, outermost first.
    size_t fDepth = 0;
    std::array<int32, kMaxOpenChunks> fOpenChunks{};
};
