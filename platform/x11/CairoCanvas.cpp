/*
 * Implements the canvas on a Cairo context. Shapes are drawn by setting the ink as source,
 * building a path with the private helpers and then filling or stroking it, which also empties the
 * path for the next call. The helpers take no lock themselves and rely on their caller holding it.
 * Coordinates name whole pixels, so a rectangle includes its right and bottom edges.
 */
#include "platform/x11/CairoCanvas.h"

#include "platform/interface/Bitmap.h"
#include "platform/interface/FontMetrics.h"

#include <algorithm>
#include <array>
#include <cmath>

// The surface does not own the pixels, so the bitmap must outlive it.
CairoSurface SurfaceOf(const BBitmap& bitmap)
{
    // Cairo writes only to a surface that is drawn on.
    auto* pixels = const_cast<uint8*>(bitmap.Bits().data());
    const int32 stride = bitmap.BytesPerRow();
    // A stride of 40 and 200 bytes give 5 rows. An invalid bitmap gets none, and its stride is
    // never divided by.
    const auto rows = bitmap.IsValid() ? static_cast<int32>(bitmap.Bits().size() / stride) : 0;
    return CairoSurface(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24,
                                                            stride / BBitmap::kBytesPerPixel, rows, stride));
}

CairoCanvas::CairoCanvas(CairoSurface surface, std::recursive_mutex& lock)
    : fLock(lock), fContext(cairo_create(surface.get()))
{
    // Shapes are a few pixels large and meant to be crisp; only text is smoothed.
    cairo_set_antialias(fContext.get(), CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(fContext.get(), 1);
    cairo_set_line_cap(fContext.get(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(fContext.get(), CAIRO_LINE_JOIN_ROUND);
}

CairoCanvas::~CairoCanvas()
{
    // Members are destroyed after this body, when the guard has already let go, so the context is
    // released here by hand.
    const std::lock_guard lock(fLock);
    fContext.reset();
}

void CairoCanvas::Flush()
{
    const std::lock_guard lock(fLock);
    cairo_surface_flush(cairo_get_target(fContext.get()));
}

void CairoCanvas::SetViewport(BPoint origin, BRect clip)
{
    const std::lock_guard lock(fLock);
    // The clip is given in surface coordinates, so the old translation must go before it is added
    // and the new one comes after.
    cairo_identity_matrix(fContext.get());
    // Clipping only ever intersects with the current clip; without the reset the area could never
    // grow again.
    cairo_reset_clip(fContext.get());
    AddRect(clip);
    cairo_clip(fContext.get());
    cairo_translate(fContext.get(), origin.x, origin.y);
}

void CairoCanvas::FillRect(BRect rect, Ink ink)
{
    const std::lock_guard lock(fLock);
    SetInk(ink);
    AddRect(rect);
    cairo_fill(fContext.get());
}

void CairoCanvas::StrokeLine(BPoint from, BPoint to, Ink ink)
{
    // Horizontal and vertical lines become rectangles that include both end pixels: (2,5) to (6,5)
    // fills five pixels by one. A single point fills one pixel.
    if (from.x == to.x || from.y == to.y) {
        FillRect(
            {std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)},
            ink);
        return;
    }
    const std::lock_guard lock(fLock);
    SetInk(ink);
    AddPath(std::array{from, to});
    cairo_stroke(fContext.get());
}

void CairoCanvas::FillPolygon(std::span<const BPoint> corners, Ink ink)
{
    const std::lock_guard lock(fLock);
    SetInk(ink);
    AddPath(corners);
    cairo_close_path(fContext.get());
    // The fill keeps the path so that the stroke can follow the same outline and cover the edge
    // pixels, whose centres the path runs through.
    cairo_fill_preserve(fContext.get());
    cairo_stroke(fContext.get());
}

void CairoCanvas::DrawText(const TextImage& text, BPoint baseline, Ink ink)
{
    const std::lock_guard lock(fLock);
    const CairoSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, text.width, text.height));
    uint8* pixels = cairo_image_surface_get_data(mask.get());
    // Cairo gives no data for a surface it could not create; the text is then not drawn.
    if (!pixels)
        return;
    const int stride = cairo_image_surface_get_stride(mask.get());
    // Coverage rows are packed, while Cairo pads its own. At a width of 5 and a stride of 8, row 2
    // goes from offset 10 to offset 16.
    for (int32 y = 0; y < text.height; ++y)
        std::copy_n(text.coverage.begin() + y * text.width, text.width, pixels + y * stride);
    // Cairo must be told of pixels written behind its back before it uses the surface.
    cairo_surface_mark_dirty(mask.get());
    SetInk(ink);
    // Rounding the baseline keeps the mask on the pixel grid when the origin is whole, so the
    // glyphs are not resampled.
    cairo_mask_surface(fContext.get(), mask.get(), std::round(baseline.x) + text.left,
                       std::round(baseline.y) + text.top);
}

void CairoCanvas::Tile(const BBitmap& bitmap)
{
    const std::lock_guard lock(fLock);
    // Restoring brings back the previous source, so the context does not go on referring to the
    // bitmap's pixels.
    cairo_save(fContext.get());
    cairo_set_source_surface(fContext.get(), SurfaceOf(bitmap).get(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(fContext.get()), CAIRO_EXTEND_REPEAT);
    cairo_paint(fContext.get());
    cairo_restore(fContext.get());
}

void CairoCanvas::AddRect(BRect rect)
{
    // Edges of 1.2 and 3.9 give left 1 and width 3 + 1 - 1 = 3, covering pixels 1, 2 and 3.
    const float left = std::floor(rect.left);
    const float top = std::floor(rect.top);
    cairo_rectangle(fContext.get(), left, top, std::floor(rect.right) + 1 - left,
                    std::floor(rect.bottom) + 1 - top);
}

// Runs through the centres of the pixels that the points name.
void CairoCanvas::AddPath(std::span<const BPoint> points)
{
    // With no current point, the first cairo_line_to acts as a move, so the path must be empty on
    // entry.
    for (const BPoint point : points)
        cairo_line_to(fContext.get(), std::floor(point.x) + 0.5, std::floor(point.y) + 0.5);
}

void CairoCanvas::SetInk(Ink ink)
{
    cairo_set_source_rgba(fContext.get(), ink.color.red / 255.0, ink.color.green / 255.0,
                          ink.color.blue / 255.0, ink.blend ? 0.5 : 1.0);
}
