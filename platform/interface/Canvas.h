#pragma once

#include "platform/interface/Color.h"
#include "platform/interface/Geometry.h"

#include <span>

class BBitmap;
struct TextImage;

struct Ink {
    rgb_color color;
    bool blend = false;  // average with the pixels instead of replacing them
};

// Something to draw on. Coordinates name pixels, and every shape includes its edges.
class Canvas {
public:
    virtual ~Canvas() = default;

    // From now on coordinates count from the origin and nothing is drawn outside the clip. Both
    // are in the canvas's own coordinates.
    virtual void SetViewport(BPoint origin, BRect clip) = 0;
    virtual void FillRect(BRect rect, Ink ink) = 0;
    virtual void StrokeLine(BPoint from, BPoint to, Ink ink) = 0;
    virtual void FillPolygon(std::span<const BPoint> corners, Ink ink) = 0;
    virtual void DrawText(const TextImage& text, BPoint baseline, Ink ink) = 0;
    // Fills the clip with copies of the bitmap, one of them at the origin.
    virtual void Tile(const BBitmap& bitmap) = 0;
};
