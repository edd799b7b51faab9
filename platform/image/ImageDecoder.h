#pragma once

#include "platform/support/Bytes.h"

#include <memory>

class BBitmap;

// The one export of the image module, which is loaded at the first picture and needs no display.
// `format` is "png", "jpeg" or "tiff". Leaves `result` alone when the bytes are no sound picture of
// that format, or one of more than `maxPixels`.
extern "C" void DecodeImage(ByteSpan bytes, const char* format, int64 maxPixels,
                            std::unique_ptr<BBitmap>& result);
