#pragma once

#include "platform/interface/Bitmap.h"
#include "platform/support/DataIO.h"

// A bitmap in its stored form: a big-endian header of 32 bytes ('bits', the bounds, the bytes per row, the
// colour space, the size of the pixels) and then the pixels.
class BBitmapStream : public BMallocIO {
public:
    // Starts with the form of `bitmap`, which the caller keeps; without one, starts empty.
    explicit BBitmapStream(const BBitmap* bitmap = nullptr);

    status_t InitCheck() const { return fInitStatus; }

    // The bitmap that has been written to the stream; null unless that is a whole one in a colour space of
    // ours.
    std::unique_ptr<BBitmap> DetachBitmap() const;

private:
    status_t fInitStatus = B_OK;
};
