#pragma once

#include "platform/interface/Bitmap.h"
#include "platform/support/DataIO.h"

#include <memory>
#include <string>

class BTranslationUtils {
public:
    // Decodes a TIFF, PNG or JPEG picture, from the stream's position on or from a file, into a B_RGB32
    // bitmap in which transparent parts are black. Null for anything else, and for a picture that is absurdly
    // large or far larger than its bytes could hold. Needs no display; any thread may call it.
    static std::unique_ptr<BBitmap> GetBitmap(BPositionIO* stream);
    static std::unique_ptr<BBitmap> GetBitmap(const std::string& path);
};
