#pragma once

#include "platform/interface/Geometry.h"
#include "platform/support/Bytes.h"

// Both have four bytes to a pixel: blue, green, red, and then an unused byte or alpha (not premultiplied).
enum color_space : uint32 { B_RGB32 = 0x0008, B_RGBA32 = 0x2008 };

// A picture in memory, its rows from top to bottom with nothing between them.
class BBitmap {
public:
    static constexpr int32 kBytesPerPixel = 4;

    // All bytes start at 0. Empty or absurdly large bounds give a bitmap without pixels, which is not valid.
    BBitmap(BRect bounds, color_space space);

    bool IsValid() const { return !fBits.empty(); }
    BRect Bounds() const { return fBounds; }
    color_space ColorSpace() const { return fSpace; }
    int32 BytesPerRow() const { return fBytesPerRow; }
    std::span<uint8> Bits() { return fBits; }
    ByteSpan Bits() const { return fBits; }

private:
    BRect fBounds;
    color_space fSpace;
    int32 fBytesPerRow = 0;
    ByteBuffer fBits;
};
