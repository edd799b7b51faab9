#pragma once

#include "platform/interface/Bitmap.h"
#include "platform/interface/ViewTree.h"

// While this lives, whatever the view draws goes straight into the bitmap, with the top-left corners
// together. The view must be in no window; it and the bitmap must outlive this object. Without a display
// nothing is drawn.
class OffscreenDrawing {
public:
    OffscreenDrawing(BBitmap& bitmap, BView& view)
        : fCanvas(Desktop::Get() && bitmap.IsValid() ? Desktop::Get()->CreateCanvas(bitmap) : nullptr),
          fViews(view, nullptr, fCanvas.get())
    {
    }

private:
    const std::unique_ptr<Canvas> fCanvas;
    ViewTree fViews;
};
