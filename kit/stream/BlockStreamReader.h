#pragma once

#include "kit/stream/BlockFormat.h"
#include "platform/interface/Geometry.h"
#include "platform/support/DataIO.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

class BBitmap;

// What follows the header of a block of each kind: a payload of a fixed size, or one of these.
constexpr int32 kSizedPayload = -1;  // the payload's size, then the payload
constexpr int32 kChunkBeginLayout = -2;
constexpr int32 kChunkEndLayout = -3;

// The layout of each kind, told apart with a table in which each known kind has a slot of its own, found by
// multiplying; that costs less than comparing the kind with each one.
class TBlockLayouts {
public:
    // The largest payload of a fixed size; every one is a multiple of 4, so none is padded.
    static constexpr int32 kLargestFixed = 16;

    static int32 Of(uint32 kind)
    {
        const Entry& entry = kTable[Slot(kind)];
        return entry.kind == kind ? entry.layout : kSizedPayload;
    }

private:
    struct Entry {
        uint32 kind = 0;
        int32 layout = kSizedPayload;
    };
    static constexpr size_t kSlotBits = 5;
    using Table = std::array<Entry, size_t(1) << kSlotBits>;

    static constexpr size_t Slot(uint32 kind) { return uint32(kind * 0x9E3779B1U) >> (32 - kSlotBits); }

    static constexpr Table MakeTable()
    {
        Table table{};
        const Entry kinds[] = {
            {kBoolBlock, 4},
            {kInt8Block, 4},
            {kInt16Block, 4},
            {kInt32Block, 4},
            {kFloatBlock, 4},
            {kInt64Block, 8},
            {kDoubleBlock, 8},
            {kPointBlock, 8},
            {kRectBlock, 16},
            {kChunkBegin, kChunkBeginLayout},
            {kChunkEnd, kChunkEndLayout},
        };
        for (const Entry& entry : kinds) {
            if (table[Slot(entry.kind)].kind != 0)
                throw "two kinds share a slot";
            if (entry.layout > kLargestFixed || PaddingAfter(std::max(entry.layout, 0)) != 0)
                throw "a fixed payload that is padded or larger than the largest";
            table[Slot(entry.kind)] = entry;
        }
        return table;
    }

    static const Table kTable;
};

inline constexpr TBlockLayouts::Table TBlockLayouts::kTable = TBlockLayouts::MakeTable();

// Reads a native stream block by block from a stream that the caller owns.
//
// The first failure sticks: afterwards no block is entered and every read returns Error() and gives 0, so a
// caller may read a whole unit and test once. B_ERROR means a malformed stream, one that is cut short
// included; any other failure is the stream's own. A block is entered only if the input holds all of it, so
// BlockDataSize() may safely size an allocation.
//
// A stream held in memory is read where it lies; any other is read ahead in large pieces. Either way a block
// costs a few moves in memory and not a transfer for each field. When the reader goes, it leaves the stream
// just after what it has read.
class TBlockStreamReader {
public:
    static constexpr size_t kMaxOpenChunks = 500;

    explicit TBlockStreamReader(BPositionIO& stream);
    TBlockStreamReader(const TBlockStreamReader&) = delete;
    TBlockStreamReader& operator=(const TBlockStreamReader&) = delete;
    ~TBlockStreamReader();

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
    [[gnu::always_inline]] bool NextBlock(int32* id, uint32* kind = nullptr, bool stopAtChunkEnd = true)
    {
        // Inline for a sound block that lies whole in the bytes at hand; anything else, including every
        // failure, is left to NextBlockFromStream(), which does the same from the start. The bytes at hand
        // are first asked for room for the largest fixed payload, so that a block of a fixed size, the
        // commonest, needs no test of its own.
        const int64 unread = fUnread;
        if (unread > (fLimit - fAt) - (kBlockHeaderSize + TBlockLayouts::kLargestFixed))
            return NextBlockFromStream(id, kind, stopAtChunkEnd);
        const uint8* const at = fAt + unread;
        const auto blockID = LoadLE<int32>(at);
        const auto blockKind = LoadLE<uint32>(at + sizeof(int32));
        const int32 layout = TBlockLayouts::Of(blockKind);
        const uint8* payload = at + kBlockHeaderSize;

        bool entered = true;
        int64 size = 0;
        int64 padded = 0;
        if (layout >= 0) {
            size = padded = layout;
        } else if (layout == kSizedPayload) {
            size = LoadLE<int32>(payload);
            payload += sizeof(int32);
            padded = size + PaddingAfter(size);
            if (size < 0 || padded > fLimit - payload)
                return NextBlockFromStream(id, kind, stopAtChunkEnd);
        } else if (layout == kChunkBeginLayout) {
            if (fDepth == kMaxOpenChunks)
                return NextBlockFromStream(id, kind, stopAtChunkEnd);
            fOpenChunks[fDepth++] = blockID;
        } else {
            if (fDepth == 0 || fOpenChunks[fDepth - 1] != blockID)
                return NextBlockFromStream(id, kind, stopAtChunkEnd);
            fDepth--;
            entered = !stopAtChunkEnd;
        }
        fAt = payload;
        fDataSize = int32(size);
        fUnread = padded;
        fID = blockID;
        fKind = blockKind;
        if (id)
            *id = blockID;
        if (kind)
            *kind = blockKind;
        return entered;
    }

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
        // The id is taken from the reader, not through a pointer, which would keep it out of a register.
        const size_t depth = fDepth;
        while (fDepth == depth && NextBlock(nullptr)) {
            visit(int32(fID));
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
    // The same into `text`, whose storage is reused; empty after a failure.
    status_t ReadString(std::string& text);
    // At most `max` bytes of the payload, with no terminator added.
    status_t ReadString(void* buffer, int32 max);

    // Gives no bitmap, and no failure, for a payload that holds none.
    status_t ReadBitmap(std::unique_ptr<BBitmap>* bitmap);

private:
    // The most that is read ahead; a transfer of the stream takes no more.
    static constexpr size_t kWindowSize = kMaxTransfer;

    bool NextBlockFromStream(int32* id, uint32* kind, bool stopAtChunkEnd);
    status_t ReadStringFromStream(std::string& text);

    template <typename T>
    status_t ReadValue(T* value)
    {
        // fLimit, which stands at the start of the bytes at hand after a failure, tells both that there is
        // none and that the value is at hand.
        if (int64(sizeof(T)) <= fUnread && int64(sizeof(T)) <= fLimit - fAt) {
            *value = LoadLE<T>(fAt);
            fAt += sizeof(T);
            fUnread -= int64(sizeof(T));
            return B_OK;
        }
        if (fError == B_OK && int64(sizeof(T)) <= fUnread && Have(sizeof(T))) {
            *value = LoadLE<T>(fAt);
            fAt += sizeof(T);
            fUnread -= int64(sizeof(T));
            return B_OK;
        }
        if (int64(sizeof(T)) > fUnread)
            Fail();
        *value = T();
        return fError;
    }

    // Whether the next `size` bytes, at most kWindowSize, are read ahead, reading them if not. False, and the
    // reading failed, if the stream has fewer.
    bool Have(size_t size) { return size_t(fEnd - fAt) >= size || Refill(size); }
    bool Refill(size_t size);
    // Whether the stream begins with the signature at the next byte to be read, which is read in place.
    bool StartsWithSignature();
    // Makes the next byte to be read the stream's at `position`.
    void StartAt(int64 position);
    // Sets fLimit after the bytes at hand, the stream's size or fError change.
    void Bound();
    // The position in the stream of the next byte to be read.
    int64 Position() const { return PositionOf(fAt); }
    int64 PositionOf(const uint8* at) const { return fWindowStart + (at - fWindowBase); }
    // Moves on by `size` bytes, which the stream holds.
    void Skip(int64 size);

    bool EnterPayload(int64 size);
    bool EnterChunk();
    bool LeaveChunk();
    void SkipToDepth(size_t depth);
    void next_block();
    int32 read_int32();

    BPositionIO& fStream;
    // The bytes at hand, from fWindowBase, the stream's byte at fWindowStart, to fEnd: the whole of a stream
    // that lends them, or else those read ahead into fReadAhead, after which the stream stands. Those from
    // fAt on are still to be taken.
    bool fLent = false;
    std::unique_ptr<uint8[]> fReadAhead;
    const uint8* fWindowBase = nullptr;
    const uint8* fAt = nullptr;
    const uint8* fEnd = nullptr;
    int64 fWindowStart = 0;
    // Where the bytes at hand or the stream end, whichever is first; after a failure, fWindowBase, so that
    // the inline step to the next block needs no test of fError of its own.
    const uint8* fLimit = nullptr;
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
