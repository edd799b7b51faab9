#pragma once

#include "platform/interface/Desktop.h"

#include <vector>

class BView;
class BWindow;

// What the views of one window, open menu or bitmap share: the place where they draw and the area
// that needs drawing. Its coordinates are those of the root view.
class ViewTree {
public:
    // Attaches the root, which must outlive the tree, and everything below it. The window and the
    // canvas may be null; without a canvas of its own the tree draws only during Update.
    ViewTree(BView& root, BWindow* window, Canvas* canvas = nullptr);
    ViewTree(const ViewTree&) = delete;
    ViewTree& operator=(const ViewTree&) = delete;
    ~ViewTree();

    BWindow* Window() const { return fWindow; }

    // Attaches a view that has just got a parent in this tree, and everything below it.
    void Attach(BView& view);

    void Invalidate(BRect area);
    // Brings the native window to the state, then draws and shows what is invalid.
    void Update(NativeWindow& native, const WindowState& state);
    // The canvas, set up for the view; null when nothing that the view drew would show.
    Canvas* CanvasFor(const BView& view) const;

    // The foremost view that shows at the point, or null.
    BView* ViewAt(BPoint where) const;
    // The views that accept the focus, in the order of the Tab key.
    std::vector<BView*> FocusOrder() const;

private:
    // Visits parents before their children, and views at the back before those in front.
    template <typename Visit>
    static void ForEach(BView& view, const Visit& visit);

    void Paint(BView& view);

    BView& fRoot;
    BWindow* const fWindow;
    Canvas* fCanvas;
    BRect fInvalid;
    BRect fClip;
};
