/*
 * Converts between encoded pictures and BBitmap by way of GdkPixbuf. Decoding feeds all bytes to a
 * loader, whose size signal lets CheckSize refuse a large picture early, and ToBitmap then copies
 * the pixels. Encoding copies them the other way and saves as JPEG. Both directions hold one lock
 * from start to end, so only one picture is handled at a time.
 */
#include "platform/image/ImageDecoder.h"

#include "platform/interface/Bitmap.h"

#include <climits>
#include <mutex>

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace {

// The decoders keep their error handlers in globals.
std::mutex gDecoderLock;

struct SizeCheck {
    int64 maxPixels;
    bool refused = false;
};

// Called with the size in the header, before any memory is taken for it.
void CheckSize(GdkPixbufLoader* loader, int width, int height, SizeCheck* check)
{
    // Widened first, as the product of two ints may overflow: 65536 by 65536 does.
    if (int64{width} * height > check->maxPixels) {
        // DecodeImage tests this flag as well, so the refusal holds whatever the decoder makes of
        // a zero size.
        check->refused = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

std::unique_ptr<BBitmap> ToBitmap(const GdkPixbuf* picture)
{
    const int width = gdk_pixbuf_get_width(picture);
    const int height = gdk_pixbuf_get_height(picture);
    // The rectangle includes its last column and row, hence the minus one.
    auto bitmap = std::make_unique<BBitmap>(BRect(0, 0, width - 1, height - 1), B_RGB32);
    if (!bitmap->IsValid())
        return nullptr;
    const int channels = gdk_pixbuf_get_n_channels(picture);
    const bool hasAlpha = gdk_pixbuf_get_has_alpha(picture);
    for (int y = 0; y < height; ++y) {
        const uint8* in = gdk_pixbuf_read_pixels(picture) + y * gdk_pixbuf_get_rowstride(picture);
        uint8* out = bitmap->Bits().data() + y * bitmap->BytesPerRow();
        for (int x = 0; x < width; ++x, in += channels) {
            const int alpha = hasAlpha ? in[3] : 255;
            // GdkPixbuf stores red first, the bitmap blue first. Transparency is blended onto
            // black: a value of 200 with alpha 128 becomes 100, and the result is opaque.
            for (const uint8 value : {in[2], in[1], in[0]})
                *out++ = value * alpha / 255;
            *out++ = 255;
        }
    }
    return bitmap;
}

}  // namespace

void DecodeImage(ByteSpan bytes, const char* format, int64 maxPixels, std::unique_ptr<BBitmap>& result)
{
    const std::lock_guard lock(gDecoderLock);
    const std::unique_ptr<GdkPixbufLoader, void (*)(void*)> loader(
        gdk_pixbuf_loader_new_with_type(format, nullptr), g_object_unref);
    if (!loader)
        return;
    SizeCheck check{maxPixels};
    // Must be connected before the first write, during which the signal is sent.
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(CheckSize), &check);
    // A failed write has closed the loader already.
    if (!gdk_pixbuf_loader_write(loader.get(), bytes.data(), bytes.size(), nullptr)
        || !gdk_pixbuf_loader_close(loader.get(), nullptr) || check.refused)
        return;
    // The loader owns this picture, so it is copied before the loader goes.
    if (const GdkPixbuf* picture = gdk_pixbuf_loader_get_pixbuf(loader.get()))
        result = ToBitmap(picture);
}

void EncodeJPEG(const BBitmap& bitmap, ByteBuffer& result)
{
    const std::lock_guard lock(gDecoderLock);
    // Taken from the row length, so `in` can run through the buffer without skipping anything
    // between rows.
    const int width = bitmap.BytesPerRow() / BBitmap::kBytesPerPixel;
    const int height = int(bitmap.Bits().size() / bitmap.BytesPerRow());
    const std::unique_ptr<GdkPixbuf, void (*)(void*)> picture(
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, CHAR_BIT, width, height), g_object_unref);
    if (!picture)
        return;
    const uint8* in = bitmap.Bits().data();
    for (int y = 0; y < height; ++y) {
        // GdkPixbuf may pad its rows, so each starts from the row stride.
        uint8* out = gdk_pixbuf_get_pixels(picture.get()) + y * gdk_pixbuf_get_rowstride(picture.get());
        for (int x = 0; x < width; ++x, in += BBitmap::kBytesPerPixel) {
            for (const uint8 value : {in[2], in[1], in[0]})
                *out++ = value;
        }
    }

    gchar* bytes = nullptr;
    gsize size = 0;
    if (gdk_pixbuf_save_to_bufferv(picture.get(), &bytes, &size, "jpeg", nullptr, nullptr, nullptr))
        result.assign(bytes, bytes + size);
    // Also reached after a failed save, where `bytes` may still be null; g_free accepts that.
    g_free(bytes);
}
