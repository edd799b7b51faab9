/*
 * Allocates the zeroed pixels of a bitmap, or returns early and leaves it without any when its
 * bounds are refused.
 */
#include "platform/interface/Bitmap.h"

BBitmap::BBitmap(BRect bounds, color_space space) : fBounds(bounds), fSpace(space)
{
    constexpr float kMaxSide = 32767;
    constexpr int64 kMaxPixels = int64(64) << 20;
    // Written so that a NaN fails too.
    const auto isSound = [](float side) { return side >= 0 && side < kMaxSide; };
    if (!isSound(bounds.Width()) || !isSound(bounds.Height()))
        return;

    // A Width() of 9 means 10 pixels, so such a row takes 40 bytes.
    const int64 width = int64(bounds.Width()) + 1;
    const int64 height = int64(bounds.Height()) + 1;
    if (width * height > kMaxPixels)
        return;
    fBytesPerRow = int32(width * kBytesPerPixel);
    fBits.resize(size_t(fBytesPerRow * height));
}
