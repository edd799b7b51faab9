/*
 * Decodes a stream of tagged blocks through a window of bytes, which is either the stream's own
 * memory or a buffer that Refill() fills. OpenStream() has to come first, as it sets the stream
 * size that bounds the blocks. NextBlockFromStream() then takes a header and sets fUnread, the
 * read methods take bytes off that, and next_block() drops what remains. The first error stays in
 * fError, and Bound() folds it into fLimit for the quick paths.
 */
#include "kit/stream/BlockStreamReader.h"

#include "platform/translation/BitmapStream.h"

TBlockStreamReader::TBlockStreamReader(BPositionIO& stream) : fStream(stream)
{
    StartAt(stream.Position());
}

TBlockStreamReader::~TBlockStreamReader()
{
    // Lent bytes are read without moving the stream, and reading ahead leaves it too far on, so
    // both need the seek; with an empty window it already stands at Position().
    if (fAt != fEnd || fLent)
        fStream.Seek(Position(), SEEK_SET);
}

void TBlockStreamReader::StartAt(int64 position)
{
    const ByteSpan lent = fStream.LentBytes();
    // Lent bytes serve only if they are the whole stream and hold `position`; with a mere part,
    // Refill() would report the end too early.
    fLent = !lent.empty() && int64(lent.size()) == fStream.Size() && position >= 0
            && uint64(position) <= lent.size();
    if (fLent) {
        fWindowStart = 0;
        fWindowBase = lent.data();
        fAt = fWindowBase + position;
        fEnd = fWindowBase + lent.size();
    } else {
        fWindowStart = position;
        // An empty window: with the three pointers equal, Position() gives `position`, and the
        // next byte asked for comes from the stream.
        fWindowBase = fAt = fEnd = fReadAhead.get();
    }
    Bound();
}

void TBlockStreamReader::Bound()
{
    if (fError != B_OK) {
        fLimit = fWindowBase;
        return;
    }
    const int64 inStream = std::max<int64>(fStreamSize - fWindowStart, 0);
    // With 2000 bytes at hand from position 4096 and a stream of 5000, inStream is 904, so fLimit
    // stands 904 bytes in and not at fEnd.
    fLimit = inStream < fEnd - fWindowBase ? fWindowBase + inStream : fEnd;
}

status_t TBlockStreamReader::OpenStream()
{
    StartAt(fStream.Position());
    // Every add-on is asked whether it takes each input, and few inputs are streams: the signature is read in
    // place first, so that another file costs no read-ahead.
    if ((!fLent && !StartsWithSignature()) || !Have(Signature.size())
        || AsText({fAt, Signature.size()}) != Signature) {
        fStream.Seek(0, SEEK_SET);
        StartAt(0);
        return Fail();
    }
    fAt += Signature.size();

    read_int32();  // The byte-order word: every stream is little-endian, whatever it says.
    fVersion = read_int32();
    fMajorKind = read_int32();
    fMinorKind = read_int32();
    // On a first opening fStreamSize was 0 until now, which kept fLimit at the window's start;
    // Bound() has to run again to open the quick paths.
    fStreamSize = fStream.Size();
    Bound();
    return fStreamSize < 0 ? Fail(status_t(fStreamSize)) : fError;
}

status_t TBlockStreamReader::Fail(status_t status)
{
    if (fError == B_OK) {
        fError = status;
        Bound();
    }
    return fError;
}

bool TBlockStreamReader::StartsWithSignature()
{
    std::array<uint8, Signature.size()> start;
    const int64 from = Position();
    for (size_t done = 0; done < start.size();) {
        // ReadAt() leaves the stream's position alone, so Have() can still read the same bytes
        // into the window. It may give fewer than asked, hence the loop.
        const int64 got = fStream.ReadAt(from + int64(done), start.data() + done, start.size() - done);
        if (got <= 0) {
            Fail(got < 0 ? status_t(got) : B_ERROR);
            return false;
        }
        done += size_t(got);
    }
    return AsText(start) == Signature;
}

// Keeps the bytes not yet taken and reads behind them. `size` may not exceed kWindowSize, or the
// room runs out before the loop is satisfied.
bool TBlockStreamReader::Refill(size_t size)
{
    if (fError != B_OK)
        return false;
    // A stream that lends its bytes has no more than those.
    if (fLent) {
        Fail(B_ERROR);
        return false;
    }
    if (!fReadAhead)
        fReadAhead = std::make_unique_for_overwrite<uint8[]>(kWindowSize);
    uint8* const window = fReadAhead.get();
    const size_t kept = size_t(fEnd - fAt);
    if (kept != 0)
        std::memmove(window, fAt, kept);
    // Position() depends on fWindowBase and fAt, so it is taken before they move: a window from
    // 1000 with fAt 60 bytes in starts anew at 1060.
    fWindowStart = Position();
    fWindowBase = window;
    fAt = window;
    fEnd = window + kept;
    while (size_t(fEnd - fAt) < size) {
        const int64 got = fStream.Read(window + (fEnd - window), kWindowSize - size_t(fEnd - window));
        if (got <= 0) {
            Bound();
            Fail(got < 0 ? status_t(got) : B_ERROR);
            return false;
        }
        fEnd += got;
    }
    Bound();
    return true;
}

void TBlockStreamReader::Skip(int64 size)
{
    if (size <= fEnd - fAt) {
        fAt += size;
        return;
    }
    const int64 target = Position() + size;
    if (fStream.Seek(target, SEEK_SET) < 0)
        Fail();
    StartAt(target);
}

// Inline, as it runs for every block.
inline void TBlockStreamReader::next_block()
{
    if (fUnread != 0)
        Skip(fUnread);
    fUnread = 0;
}

bool TBlockStreamReader::NextBlockFromStream(int32* id, uint32* kind, bool stopAtChunkEnd)
{
    next_block();
    fDataSize = 0;
    // Ending here is no failure while no chunk is open; with one open, Have() below fails for want
    // of a header.
    if (fDepth == 0 && Position() == fStreamSize)
        return false;

    if (fError != B_OK || !Have(kBlockHeaderSize))
        return false;
    fID = LoadLE<int32>(fAt);
    fKind = LoadLE<uint32>(fAt + sizeof(int32));
    fAt += kBlockHeaderSize;
    if (id)
        *id = fID;
    if (kind)
        *kind = fKind;

    // These sizes have to agree with TBlockLayouts, which the inline path uses for the same kinds.
    switch (fKind) {
    case kBoolBlock:
    case kInt8Block:
    case kInt16Block:
    case kInt32Block:
    case kFloatBlock: return EnterPayload(sizeof(int32));
    case kInt64Block:
    case kDoubleBlock: return EnterPayload(sizeof(int64));
    case kPointBlock: return EnterPayload(2 * sizeof(float));
    case kRectBlock: return EnterPayload(4 * sizeof(float));
    case kChunkBegin: return EnterChunk();
    // The chunk is closed even when this returns false, so a caller tells its end from a failure
    // by Error().
    case kChunkEnd: return LeaveChunk() && !stopAtChunkEnd;
    default: return EnterPayload(read_int32());
    }
}

bool TBlockStreamReader::EnterPayload(int64 size)
{
    // In 64 bits, a size near INT32_MAX can take its padding without overflow. A size of 5 makes
    // fDataSize 5 but fUnread 8, so that next_block() also passes the padding.
    const int64 padded = size + PaddingAfter(size);
    if (size < 0 || padded > fStreamSize - Position())
        Fail();
    if (fError != B_OK)
        return false;
    fDataSize = int32(size);
    fUnread = padded;
    return true;
}

bool TBlockStreamReader::EnterChunk()
{
    if (fDepth == kMaxOpenChunks)
        Fail();
    else
        fOpenChunks[fDepth++] = fID;
    return fError == B_OK;
}

bool TBlockStreamReader::LeaveChunk()
{
    if (fDepth == 0 || fOpenChunks[fDepth - 1] != fID)
        Fail();
    else
        fDepth--;
    return fError == B_OK;
}

status_t TBlockStreamReader::SkipBlock()
{
    // NextBlock() has already counted this chunk in fDepth, so its end brings the depth to one
    // less.
    if (AtChunkBegin() && fError == B_OK)
        SkipToDepth(fDepth - 1);
    else
        next_block();
    return fError;
}

void TBlockStreamReader::SkipToDepth(size_t depth)
{
    while (fDepth > depth && NextBlock(nullptr, nullptr, false)) {
    }
}

status_t TBlockStreamReader::ReadBytes(void* buffer, int32 length)
{
    if (length < 0 || length > fUnread)
        return Fail();
    fUnread -= length;
    if (fError != B_OK)
        return fError;
    auto* to = static_cast<uint8*>(buffer);
    size_t left = size_t(length);
    const size_t ahead = std::min(left, size_t(fEnd - fAt));
    if (ahead != 0)
        std::memcpy(to, fAt, ahead);
    fAt += ahead;
    to += ahead;
    left -= ahead;
    if (left == 0)
        return B_OK;
    // The window is used up here, so a small rest is worth a refill, which also reads ahead: of 10
    // bytes with 6 at hand, 4 come this way.
    if (left <= kWindowSize / 2) {
        if (Have(left)) {
            std::memcpy(to, fAt, left);
            fAt += left;
        }
        return fError;
    }
    // A large payload goes from the stream to the caller without the window: it is read ahead of nothing.
    for (; left != 0 && fError == B_OK;) {
        const size_t piece = std::min(left, kMaxTransfer);
        const int64 got = fStream.Read(to, piece);
        if (got != int64(piece))
            Fail(got < 0 ? status_t(got) : B_ERROR);
        to += piece;
        left -= piece;
    }
    // The reads above went past the window, whose positions no longer match the stream.
    StartAt(fStream.Position());
    return fError;
}

status_t TBlockStreamReader::ReadBool(bool* value)
{
    int32 wide = 0;
    ReadValue(&wide);
    *value = wide != 0;
    return fError;
}

status_t TBlockStreamReader::ReadInt8(int8* value)
{
    // The value takes 4 bytes in the stream, and the cast below keeps the low 8 bits: 300 gives
    // 44. After a failure it is 0.
    int32 wide = 0;
    ReadValue(&wide);
    *value = int8(wide);
    return fError;
}

status_t TBlockStreamReader::ReadInt16(int16* value)
{
    int32 wide = 0;
    ReadValue(&wide);
    *value = int16(wide);
    return fError;
}

status_t TBlockStreamReader::ReadPoint(BPoint* point)
{
    ReadValue(&point->x);
    return ReadValue(&point->y);
}

status_t TBlockStreamReader::ReadRect(BRect* rect)
{
    for (float* edge : {&rect->left, &rect->top, &rect->right, &rect->bottom})
        ReadValue(edge);
    return fError;
}

status_t TBlockStreamReader::ReadCount(int32* count)
{
    ReadValue(count);
    // A block takes at least its header, so with 800 bytes left and headers of 8 a count of 101
    // fails.
    if (*count < 0 || *count > (fStreamSize - Position()) / kBlockHeaderSize) {
        *count = 0;
        Fail();
    }
    return fError;
}

std::string TBlockStreamReader::ReadPayload()
{
    // Needs an untouched payload: with 8 bytes of which 4 were taken, ReadBytes() finds 4 left and
    // fails.
    std::string payload(size_t(fDataSize), '\0');
    if (ReadBytes(payload.data(), fDataSize) != B_OK)
        payload.clear();
    return payload;
}

std::string TBlockStreamReader::ReadString()
{
    std::string text;
    ReadString(text);
    return text;
}

status_t TBlockStreamReader::ReadString(std::string& text)
{
    // Mostly the payload is read ahead, and only the text is copied. As for a value, fLimit also tells that
    // there is no failure.
    if (fDataSize <= fUnread && fDataSize <= fLimit - fAt) {
        const auto* const start = reinterpret_cast<const char*>(fAt);
        const auto* const nul = static_cast<const char*>(std::memchr(start, '\0', size_t(fDataSize)));
        // Appended to a cleared string, which takes fewer steps than assign(): no overlap to look for.
        text.clear();
        text.append(start, nul ? size_t(nul - start) : size_t(fDataSize));
        // The payload is taken whole, even what follows a NUL; its padding stays in fUnread for
        // next_block().
        fAt += fDataSize;
        fUnread -= fDataSize;
        return B_OK;
    }
    return ReadStringFromStream(text);
}

// Apart, so that the reading of a string that is read ahead saves fewer registers.
[[gnu::noinline]] status_t TBlockStreamReader::ReadStringFromStream(std::string& text)
{
    text.resize(size_t(fDataSize));
    if (ReadBytes(text.data(), fDataSize) != B_OK)
        text.clear();
    text.resize(UpToNul(text).size());
    return fError;
}

status_t TBlockStreamReader::ReadString(void* buffer, int32 max)
{
    return ReadBytes(buffer, std::min(max, fDataSize));
}

status_t TBlockStreamReader::ReadBitmap(std::unique_ptr<BBitmap>* bitmap)
{
    BBitmapStream serialised;
    // Fail() with B_OK changes nothing, and after a failed ReadPayload() the first error stays.
    // The temporary payload lives until WriteExactly() returns.
    Fail(serialised.WriteExactly(AsBytes(ReadPayload())));
    *bitmap = fError == B_OK ? serialised.DetachBitmap() : nullptr;
    return fError;
}

int32 TBlockStreamReader::read_int32()
{
    // For fields outside a payload, so fUnread is left alone. A failure gives 0, which fError
    // tells from a real 0.
    if (fError != B_OK || !Have(sizeof(int32)))
        return 0;
    const auto value = LoadLE<int32>(fAt);
    fAt += sizeof(int32);
    return value;
}
