#pragma once

#include "kit/stream/BlockStreamReader.h"
#include "kit/stream/BlockStreamWriter.h"

#include <functional>

#include <gtest/gtest.h>

// A stream of the given kind with the blocks that `write` writes.
inline std::string Written(const std::function<void(TBlockStreamWriter&)>& write, uint32 kind = kWordKind)
{
    BMallocIO stream;
    TBlockStreamWriter writer(stream);
    writer.CreateStream(kSuiteGroup, kind);
    write(writer);
    EXPECT_EQ(writer.Error(), B_OK);
    return std::string(AsText(stream.Buffer()));
}

inline void InChunk(TBlockStreamWriter& writer, int32 id, const std::function<void()>& write)
{
    writer.BeginChunk(id);
    write();
    writer.EndChunk(id);
}

// A reader that stands before the first block of a copy of `stream`.
struct OpenedStream {
    explicit OpenedStream(std::string_view stream) : bytes(stream) { EXPECT_EQ(reader.OpenStream(), B_OK); }

    std::string bytes;
    BMemoryIO input{AsBytes(bytes)};
    TBlockStreamReader reader{input};
};
