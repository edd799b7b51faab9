#include "kit/stream/BlockStreamReader.h"

#include "platform/translation/BitmapStream.h"

status_t TBlockStreamReader::OpenStream()
{
    char signature[Signature.size()];
    if (read(signature, sizeof(signature)) != B_OK
        || std::string_view(signature, sizeof(signature)) != Signature) {
        fStream.Seek(0, SEEK_SET);
        return Fail();
    }

    read_int32();  // The byte-order word: every stream is little-endian, whatever it says.
    fVersion = read_int32();
    fMajorKind = read_int32();
    fMinorKind = read_int32();
    fStreamSize = fStream.Size();
    return fStreamSize < 0 ? Fail(status_t(fStreamSize)) : fError;
}

status_t TBlockStreamReader::Fail(status_t status)
{
    if (fError == B_OK)
        fError = status;
    return fError;
}

// Inline, as it runs for every block.
inline void TBlockStreamReader::next_block()
{
    if (fUnread != 0 && fStream.Seek(fUnread, SEEK_CUR) < 0)
        Fail();
    fUnread = 0;
}

bool TBlockStreamReader::NextBlock(int32* id, uint32* kind, bool stopAtChunkEnd)
{
    next_block();
    fDataSize = 0;
    if (fDepth == 0 && fStream.Position() == fStreamSize)
        return false;

    uint8 header[kBlockHeaderSize];
    if (read(header, sizeof(header)) != B_OK)
        return false;
    fID = LoadLE<int32>(header);
    fKind = LoadLE<uint32>(header + sizeof(int32));
    if (id)
        *id = fID;
    if (kind)
        *kind = fKind;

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
    case kChunkEnd: return LeaveChunk() && !stopAtChunkEnd;
    default: return EnterPayload(read_int32());
    }
}

bool TBlockStreamReader::EnterPayload(int64 size)
{
    const int64 padded = size + PaddingAfter(size);
    if (size < 0 || padded > fStreamSize - fStream.Position())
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
    for (size_t done = 0; done < size_t(length) && fError == B_OK; done += kMaxTransfer)
        read(static_cast<uint8*>(buffer) + done, std::min(size_t(length) - done, kMaxTransfer));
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
    if (*count < 0 || *count > (fStreamSize - fStream.Position()) / kBlockHeaderSize) {
        *count = 0;
        Fail();
    }
    return fError;
}

std::string TBlockStreamReader::ReadPayload()
{
    std::string payload(size_t(fDataSize), '\0');
    if (ReadBytes(payload.data(), fDataSize) != B_OK)
        payload.clear();
    return payload;
}

std::string TBlockStreamReader::ReadString()
{
    std::string text = ReadPayload();
    text.resize(UpToNul(text).size());
    return text;
}

status_t TBlockStreamReader::ReadString(void* buffer, int32 max)
{
    return ReadBytes(buffer, std::min(max, fDataSize));
}

status_t TBlockStreamReader::ReadBitmap(std::unique_ptr<BBitmap>* bitmap)
{
    BBitmapStream serialised;
    Fail(serialised.WriteExactly(AsBytes(ReadPayload())));
    *bitmap = fError == B_OK ? serialised.DetachBitmap() : nullptr;
    return fError;
}

int32 TBlockStreamReader::read_int32()
{
    uint8 bytes[sizeof(int32)] = {};
    return read(bytes, sizeof(bytes)) == B_OK ? LoadLE<int32>(bytes) : 0;
}
