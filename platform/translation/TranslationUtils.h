#pragma once

#include "platform/interface/Bitmap.h"
#include "platform/support/DataIO.h"

#include <memory>
#include <string>

class BTranslationUtils {
public:
    static constexpr int64 kMaxPixels = int64(4096) * 4096;

    // Decodes a TIFF, PNG or JPEG picture, from the stream's position on or from a file, into a B_RGB32
    // bitmap in which transparent parts are black. Null for anything else, and for a picture of more than
    // `maxPixels` or far larger than its bytes could hold. Needs no display; any thread may call it.
    static std::unique_ptr<BBitmap> GetBitmap(BPositionIO* stream, int64 maxPixels = kMaxPixels);
    static std::unique_ptr<BBitmap> GetBitmap(const std::string& path);

    // The bitmap as "image/jpeg" data; empty if it cannot be encoded.
    static ByteBuffer ToJPEG(const BBitmap& bitmap);
};
