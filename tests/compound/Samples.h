#pragma once

#include "platform/support/Bytes.h"

// Bytes in which no two nearby blocks are alike, so that a misplaced block shows.
inline ByteBuffer Noise(size_t size, uint32 seed = 1)
{
    ByteBuffer bytes(size);
    for (uint8& byte : bytes) {
        seed = seed * 1664525 + 1013904223;
        byte = seed >> 24;
    }
    return bytes;
}

inline int32 Int32At(ByteSpan bytes, size_t offset)
{
    return ByteCursor(bytes, offset).I32();
}
