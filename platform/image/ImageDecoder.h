#pragma once

#include "platform/support/Bytes.h"

#include <memory>

class BBitmap;

// The exports of the image module, which is loaded at the first picture and needs no display.

// `format` is "png", "jpeg" or "tiff". Leaves `result` alone when the bytes are no sound picture of
// that format, or one of more than `maxPixels`.
extern "C" void DecodeImage(ByteSpan bytes, const char* format, int64 maxPixels,
                            std::unique_ptr<BBitmap>& result);

// Leaves `result` alone when the bitmap cannot be encoded.
extern "C" void EncodeJPEG(const BBitmap& bitmap, ByteBuffer& result);
