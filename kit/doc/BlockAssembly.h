#pragma once

#include "kit/stream/BlockStreamWriter.h"
#include "platform/support/Bytes.h"

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

// Small blocks put together in memory and handed to a writer in one piece, byte for byte as the writer would
// write them. The writer takes each block with a call of its own, and a spreadsheet has millions of blocks of
// a few bytes.
//
// Whatever writes to the writer directly flushes the assembly first. The writer knows nothing of the chunks
// begun here, so each is ended here too. Failures stay in the writer, as ever.
class TBlockAssembly {
public:
    explicit TBlockAssembly(TBlockStreamWriter& writer) : fWriter(writer) {}
    TBlockAssembly(const TBlockAssembly&) = delete;
    TBlockAssembly& operator=(const TBlockAssembly&) = delete;

    // For writing directly, once flushed.
    TBlockStreamWriter& Writer() { return fWriter; }

    void BeginChunk(int32 id) { Add(id, kChunkBegin); }
    void EndChunk(int32 id) { Add(id, kChunkEnd); }
    void WriteInt32(int32 id, int32 value) { Add(id, kInt32Block, value); }
    void WriteDouble(int32 id, double value) { Add(id, kDoubleBlock, value); }

    // As TBlockStreamWriter::WriteString: the text up to its first NUL, and one NUL.
    void WriteString(int32 id, std::string_view text)
    {
        const std::string_view payload = UpToNul(text);
        const size_t size = payload.size() + 1;
        const size_t total = kStringHeaderSize + size + size_t(PaddingAfter(int64(size)));
        if (total > kRoom) {
            Flush();
            fWriter.WriteString(id, payload);
            return;
        }
        if (kRoom - fSize < total)
            Flush();
        Add(id, kStringBlock, int32(size));
        uint8* at = fBytes.data() + fSize;
        std::memcpy(at, payload.data(), payload.size());
        // The NUL and the padding, which are at most four bytes, written as four.
        StoreLE(at + payload.size(), uint32(0));
        fSize += total - kStringHeaderSize;
    }

    // Hands the blocks held to the writer, and gives its status.
    status_t Flush()
    {
        if (fSize == 0)
            return fWriter.Error();
        const size_t size = std::exchange(fSize, 0);
        return fWriter.Write(ByteSpan(fBytes.data(), size));
    }

private:
    static constexpr size_t kRoom = 512;
    static constexpr size_t kStringHeaderSize = kBlockHeaderSize + sizeof(int32);

    template <typename... Values>
    void Add(Values... values)
    {
        constexpr size_t kSize = (sizeof(Values) + ...);
        if (kRoom - fSize < kSize)
            Flush();
        uint8* at = fBytes.data() + fSize;
        ((StoreLE(at, values), at += sizeof(Values)), ...);
        fSize += kSize;
    }

    TBlockStreamWriter& fWriter;
    // With room behind the last block for the four bytes that end a string.
    std::array<uint8, kRoom + sizeof(uint32)> fBytes;
    size_t fSize = 0;
};
