#pragma once

#include "platform/interface/Canvas.h"

#include <memory>
#include <mutex>

#include <cairo.h>

template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

using CairoSurface = std::unique_ptr<cairo_surface_t, Releaser<cairo_surface_destroy>>;

// A surface that shares the bitmap's pixels.
CairoSurface SurfaceOf(const BBitmap& bitmap);

// Draws on a Cairo surface. Cairo's caches are shared by all threads, so each operation holds `lock`.
class CairoCanvas : public Canvas {
public:
    CairoCanvas(CairoSurface surface, std::recursive_mutex& lock);
    ~CairoCanvas() override;

    // Hands everything that was drawn to the surface's owner.
    void Flush();

    void SetViewport(BPoint origin, BRect clip) override;
    void FillRect(BRect rect, Ink ink) override;
    void StrokeLine(BPoint from, BPoint to, Ink ink) override;
    void FillPolygon(std::span<const BPoint> corners, Ink ink) override;
    void DrawText(const TextImage& text, BPoint baseline, Ink ink) override;
    void Tile(const BBitmap& bitmap) override;

private:
    void AddRect(BRect rect);
    void AddPath(std::span<const BPoint> points);
    void SetInk(Ink ink);

    std::recursive_mutex& fLock;
    std::unique_ptr<cairo_t, Releaser<cairo_destroy>> fContext;
};
