/*
 * Keeps a tree of views with frames relative to their parents, and finds screen positions by
 * adding up origins. Changes of frame, colour or visibility only mark an area for redrawing
 * through the attached tree, while drawing calls go to the canvas the tree hands out. A view
 * without a tree can still be built and moved; its drawing and invalidation then do nothing.
 */
#include "platform/interface/View.h"

#include "platform/interface/FontMetrics.h"
#include "platform/interface/Window.h"
#include "platform/support/Rounding.h"

#include <array>
#include <cmath>

namespace {

// Moves or stretches the two edges of one axis of a child whose parent has grown along it.
void Follow(float& low, float& high, bool followsLow, bool followsHigh, float growth)
{
    // Take a child from 10 to 50 whose parent grows by 20. Following both edges stretches it to 10
    // to 70, following only the high edge moves it to 30 to 70, and otherwise it stays.
    if (!followsHigh)
        return;
    high += growth;
    if (!followsLow)
        low += growth;
}

}  // namespace

BView::BView(BRect frame, std::string_view name, uint32 resizingMode, uint32 flags)
    : BHandler(name), fFrame(frame), fResizingMode(resizingMode), fFlags(flags), fFont(*be_plain_font)
{
}

BView::~BView() = default;

void BView::Adopt(std::unique_ptr<BView> child)
{
    BView& added = *fChildren.emplace_back(std::move(child));
    // The parent is set before the child is invalidated, because its origin and visible area are
    // worked out through the parent.
    added.fParent = this;
    if (fTree) {
        fTree->Attach(added);
        added.Invalidate();
    }
}

BView* BView::FindView(std::string_view name)
{
    if (Name() == name)
        return this;
    for (const auto& child : fChildren) {
        if (BView* found = child->FindView(name))
            return found;
    }
    return nullptr;
}

BWindow* BView::Window() const
{
    return fTree ? fTree->Window() : nullptr;
}

void BView::MoveTo(float x, float y)
{
    SetFrame(Bounds().OffsetByCopy({RoundHalfAway(x), RoundHalfAway(y)}));
}

void BView::MoveBy(float dx, float dy)
{
    MoveTo(fFrame.left + dx, fFrame.top + dy);
}

void BView::ResizeTo(float width, float height)
{
    SetFrame(
        {fFrame.left, fFrame.top, fFrame.left + RoundHalfAway(width), fFrame.top + RoundHalfAway(height)});
}

void BView::SetFrame(BRect frame)
{
    // Ends the recursion early: a pure move has no growth, so the children's frames come out
    // unchanged and they stop here.
    if (frame == fFrame)
        return;
    const BPoint growth(frame.Width() - fFrame.Width(), frame.Height() - fFrame.Height());
    // Invalidated before and after the change, so that both the area left behind and the new one
    // are redrawn.
    Invalidate();
    fFrame = frame;
    Invalidate();
    for (const auto& child : fChildren) {
        BRect moved = child->fFrame;
        const uint32 mode = child->fResizingMode;
        Follow(moved.left, moved.right, mode & B_FOLLOW_LEFT, mode & B_FOLLOW_RIGHT, growth.x);
        Follow(moved.top, moved.bottom, mode & B_FOLLOW_TOP, mode & B_FOLLOW_BOTTOM, growth.y);
        child->SetFrame(moved);
    }
}

BPoint BView::Origin() const
{
    if (!fParent)
        return {};
    // Each level is rounded down by itself, so two nested frames at 10.6 give an origin of 20, not
    // 21.
    return fParent->Origin() + BPoint(std::floor(fFrame.left), std::floor(fFrame.top));
}

BRect BView::VisibleRect() const
{
    // An invalid rectangle here also empties the visible area of the children, which intersect
    // theirs with it.
    if (fHideLevel > 0)
        return {};
    const BRect own =
        BRect(0, 0, std::floor(fFrame.Width()), std::floor(fFrame.Height())).OffsetByCopy(Origin());
    return fParent ? own & fParent->VisibleRect() : own;
}

BPoint BView::ConvertToScreen(BPoint point) const
{
    const BWindow* window = Window();
    return point + Origin() + (window ? window->Frame().LeftTop() : BPoint());
}

BRect BView::ConvertToScreen(BRect rect) const
{
    return rect.OffsetByCopy(ConvertToScreen(BPoint()));
}

BPoint BView::ConvertFromScreen(BPoint point) const
{
    return point - ConvertToScreen(BPoint());
}

void BView::Hide()
{
    // Must come before the level rises, since a hidden view has no visible area left to
    // invalidate. Show does the reverse for the same reason. Calls are counted, so two Hides need
    // two Shows.
    Invalidate();
    ++fHideLevel;
}

void BView::Show()
{
    --fHideLevel;
    Invalidate();
}

bool BView::IsHidden() const
{
    return fHideLevel > 0 || (fParent && fParent->IsHidden());
}

void BView::SetViewColor(rgb_color color)
{
    fViewColor = color;
    Invalidate();
}

void BView::AdoptParentColor()
{
    if (fParent)
        SetViewColor(fParent->ViewColor());
}

void BView::SetViewBitmap(const BBitmap& bitmap, uint32 /*follow*/, uint32 /*options*/)
{
    fViewBitmap = bitmap;
    Invalidate();
}

template <typename Drawing>
void BView::DrawWith(pattern fill, const Drawing& draw) const
{
    const bool low = fill == B_SOLID_LOW;
    // In B_OP_OVER mode, filling with the low colour draws nothing.
    if (!fTree || (low && fDrawingMode == B_OP_OVER))
        return;
    if (Canvas* canvas = fTree->CanvasFor(*this))
        draw(*canvas, Ink{low ? fLowColor : fHighColor, fDrawingMode == B_OP_BLEND});
}

void BView::FillRect(BRect rect, pattern fill)
{
    if (rect.IsValid())
        DrawWith(fill, [&](Canvas& canvas, Ink ink) { canvas.FillRect(rect, ink); });
}

void BView::StrokeRect(BRect rect)
{
    FillRect({rect.left, rect.top, rect.right, rect.top});
    FillRect({rect.left, rect.bottom, rect.right, rect.bottom});
    // The sides leave out the corners that the top and bottom lines cover, so blending does not
    // mix those twice. In a rectangle too low for sides these strips are invalid, and FillRect
    // skips them.
    FillRect({rect.left, rect.top + 1, rect.left, rect.bottom - 1});
    FillRect({rect.right, rect.top + 1, rect.right, rect.bottom - 1});
}

void BView::FillTriangle(BPoint a, BPoint b, BPoint c)
{
    DrawWith(B_SOLID_HIGH, [&](Canvas& canvas, Ink ink) { canvas.FillPolygon(std::array{a, b, c}, ink); });
}

void BView::StrokeTriangle(BPoint a, BPoint b, BPoint c)
{
    DrawWith(B_SOLID_HIGH, [&](Canvas& canvas, Ink ink) {
        canvas.StrokeLine(a, b, ink);
        canvas.StrokeLine(b, c, ink);
        canvas.StrokeLine(c, a, ink);
    });
}

void BView::AddLine(BPoint from, BPoint to, rgb_color color)
{
    // The given colour replaces the high colour, but blending still follows the drawing mode.
    DrawWith(B_SOLID_HIGH, [&](Canvas& canvas, Ink ink) { canvas.StrokeLine(from, to, {color, ink.blend}); });
}

void BView::DrawString(std::string_view text, BPoint baseline)
{
    DrawWith(B_SOLID_HIGH, [&](Canvas& canvas, Ink ink) {
        canvas.DrawText(RenderText(fFont.Installed(), fFont.Size(), text), baseline, ink);
    });
}

void BView::Invalidate()
{
    Invalidate(Bounds());
}

void BView::Invalidate(BRect rect)
{
    // Rounded outwards, so that partly covered pixels are redrawn too, then clipped to what can be
    // seen.
    const BRect whole(std::floor(rect.left), std::floor(rect.top), std::ceil(rect.right),
                      std::ceil(rect.bottom));
    if (fTree)
        fTree->Invalidate(whole.OffsetByCopy(Origin()) & VisibleRect());
}

void BView::SetMouseEventMask(uint32 mask, uint32 /*options*/)
{
    if (BWindow* window = Window(); window && (mask & B_POINTER_EVENTS))
        window->fMouseCapture = this;
}

BPoint BView::GetMouse() const
{
    const BWindow* window = Window();
    // Uses the position the window last recorded; without a window it is (0, 0).
    return window ? ConvertFromScreen(window->fPointer) : BPoint();
}

bool BView::IsFocus() const
{
    const BWindow* window = Window();
    return window && window->fFocus == this;
}

bool BView::AcceptsFocus() const
{
    // A hidden ancestor also keeps a view from taking the focus.
    return (fFlags & B_NAVIGABLE) && !IsHidden();
}
