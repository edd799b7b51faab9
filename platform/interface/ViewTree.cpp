/*
 * Keeps a tree of views attached to a window or canvas, paints it and finds views in it. Its walks
 * go parent first and back to front, so children paint over their parents and the last match for a
 * point is the foremost. Invalid areas gather in one rectangle until Update takes it as the clip,
 * borrows the native window's canvas, paints and presents.
 */
#include "platform/interface/ViewTree.h"

#include "platform/interface/Window.h"

#include <utility>

template <typename Visit>
void ViewTree::ForEach(BView& view, const Visit& visit)
{
    visit(view);
    for (const auto& child : view.fChildren)
        ForEach(*child, visit);
}

ViewTree::ViewTree(BView& root, BWindow* window, Canvas* canvas)
    : fRoot(root), fWindow(window), fCanvas(canvas), fClip(root.Bounds())
{
    Attach(root);
}

ViewTree::~ViewTree()
{
    ForEach(fRoot, [this](BView& view) {
        if (fWindow)
            fWindow->RemoveHandler(&view);
        view.fTree = nullptr;
    });
}

void ViewTree::Attach(BView& view)
{
    // All are in the window before the first hook runs, so that a hook can target any of them.
    std::vector<BView*> attached;
    ForEach(view, [&](BView& each) {
        each.fTree = this;
        if (fWindow)
            fWindow->AddHandler(&each);
        // The list is complete before the hooks start, so they run over it and not over child
        // lists that a hook may change.
        attached.push_back(&each);
    });
    for (BView* each : attached)
        each->AttachedToWindow();
}

void ViewTree::Invalidate(BRect area)
{
    if (!area.IsValid())
        return;
    fInvalid = fInvalid.IsValid() ? fInvalid | area : area;
    if (fWindow)
        fWindow->RequestUpdate();
}

void ViewTree::Update(NativeWindow& native, const WindowState& state)
{
    if (native.Apply(state))
        fInvalid = fRoot.Bounds();
    // Emptied before painting, so that an Invalidate from within a Draw hook stays for the next
    // update.
    fClip = std::exchange(fInvalid, BRect());
    fCanvas = native.GetCanvas();
    if (fCanvas && fClip.IsValid()) {
        ForEach(fRoot, [this](BView& view) { Paint(view); });
        native.Present(fClip);
    }
    fCanvas = nullptr;
}

void ViewTree::Paint(BView& view)
{
    Canvas* canvas = CanvasFor(view);
    if (!canvas)
        return;
    // From tree to view coordinates: with the origin at (10, 20), a visible corner at (15, 25)
    // becomes (5, 5).
    const BRect area = (view.VisibleRect() & fClip).OffsetByCopy(BPoint() - view.Origin());
    if (view.fViewBitmap)
        canvas->Tile(*view.fViewBitmap);
    else
        canvas->FillRect(area, {view.fViewColor});
    if (view.fFlags & B_WILL_DRAW)
        view.Draw(area);
}

Canvas* ViewTree::CanvasFor(const BView& view) const
{
    const BRect clip = view.VisibleRect() & fClip;
    if (!fCanvas || !clip.IsValid())
        return nullptr;
    fCanvas->SetViewport(view.Origin(), clip);
    return fCanvas;
}

BView* ViewTree::ViewAt(BPoint where) const
{
    BView* found = nullptr;
    ForEach(fRoot, [&](BView& view) {
        if (view.VisibleRect().Contains(where))
            found = &view;
    });
    return found;
}

std::vector<BView*> ViewTree::FocusOrder() const
{
    std::vector<BView*> views;
    ForEach(fRoot, [&](BView& view) {
        if (view.AcceptsFocus())
            views.push_back(&view);
    });
    return views;
}
