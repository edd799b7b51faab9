#pragma once

#include "platform/app/Handler.h"
#include "platform/interface/Bitmap.h"
#include "platform/interface/Color.h"
#include "platform/interface/Font.h"
#include "platform/interface/Geometry.h"
#include "platform/interface/Input.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class BWindow;
class ViewTree;

// Resizing modes: the edges of its parent that a view keeps its distance to. On an axis with
// neither edge named, it keeps its place.
constexpr uint32 B_FOLLOW_NONE = 0;
constexpr uint32 B_FOLLOW_LEFT = 0x1;
constexpr uint32 B_FOLLOW_RIGHT = 0x2;
constexpr uint32 B_FOLLOW_TOP = 0x4;
constexpr uint32 B_FOLLOW_BOTTOM = 0x8;
constexpr uint32 B_FOLLOW_TOP_BOTTOM = B_FOLLOW_TOP | B_FOLLOW_BOTTOM;
constexpr uint32 B_FOLLOW_ALL_SIDES = B_FOLLOW_LEFT | B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM;

// View flags. Every view is redrawn whole after a resize and the Tab key knows no groups, so the
// last three change nothing here.
constexpr uint32 B_WILL_DRAW = 0x01;
constexpr uint32 B_NAVIGABLE = 0x02;
constexpr uint32 B_FULL_UPDATE_ON_RESIZE = 0x04;
constexpr uint32 B_FRAME_EVENTS = 0x08;
constexpr uint32 B_NAVIGABLE_JUMP = 0x10;

// The arguments of SetMouseEventMask and SetViewBitmap.
constexpr uint32 B_POINTER_EVENTS = 0x1;
constexpr uint32 B_NO_POINTER_HISTORY = 0x1;
constexpr uint32 B_TILE_BITMAP = 0x1;

enum drawing_mode {
    B_OP_COPY,   // replaces the pixels
    B_OP_OVER,   // the same, but leaves alone what would get the low colour
    B_OP_BLEND,  // averages the colour with the pixels
};

// A rectangle of a window, or of a bitmap, that draws itself and takes mouse and key events. A
// view owns its children. Once it is in a window it may be used only under that window's lock,
// which is held whenever one of its hooks is called.
class BView : public BHandler {
public:
    BView(BRect frame, std::string_view name, uint32 resizingMode, uint32 flags);
    ~BView() override;

    // Takes the child over, in front of the earlier ones, and returns it for further use.
    template <typename View>
    View* AddChild(std::unique_ptr<View> child)
    {
        View* added = child.get();
        Adopt(std::move(child));
        return added;
    }
    BView* Parent() const { return fParent; }
    // This view or the first one below it with that name, or null.
    BView* FindView(std::string_view name);
    // Null while the view is in no window.
    BWindow* Window() const;

    // The frame is in the parent's coordinates; the bounds start at (0, 0). Both include their
    // right and bottom edges.
    BRect Frame() const { return fFrame; }
    BRect Bounds() const { return {0, 0, fFrame.Width(), fFrame.Height()}; }
    void MoveTo(float x, float y);
    void MoveBy(float dx, float dy);
    void ResizeTo(float width, float height);
    BPoint ConvertToScreen(BPoint point) const;
    BRect ConvertToScreen(BRect rect) const;
    BPoint ConvertFromScreen(BPoint point) const;

    // Hiding nests: a view shows again after as many calls of Show as there were of Hide.
    void Hide();
    void Show();
    // True also while an ancestor is hidden.
    bool IsHidden() const;

    // The view colour, or the view bitmap, fills the view before Draw is called.
    void SetViewColor(rgb_color color);
    rgb_color ViewColor() const { return fViewColor; }
    // Keeps a copy of the bitmap and repeats it from the top-left corner, which is the only
    // placement there is.
    void SetViewBitmap(const BBitmap& bitmap, uint32 follow, uint32 options);
    void SetHighColor(rgb_color color) { fHighColor = color; }
    void SetLowColor(rgb_color color) { fLowColor = color; }
    void SetDrawingMode(drawing_mode mode) { fDrawingMode = mode; }
    void SetFont(const BFont& font) { fFont = font; }
    const BFont& Font() const { return fFont; }
    float StringWidth(std::string_view text) const { return fFont.StringWidth(text); }

    // Drawing, for use in Draw or during an OffscreenDrawing. It is clipped to the view.
    // The pattern is B_SOLID_HIGH or B_SOLID_LOW; what takes none is drawn in the high colour.
    void FillRect(BRect rect, pattern fill = B_SOLID_HIGH);
    void StrokeRect(BRect rect);
    void FillTriangle(BPoint a, BPoint b, BPoint c);
    void StrokeTriangle(BPoint a, BPoint b, BPoint c);
    // One line of a line array: it has its own colour and leaves the high colour as it is.
    void AddLine(BPoint from, BPoint to, rgb_color color);
    void DrawString(std::string_view text, BPoint baseline);
    // Asks for the view, or a part of it, to be drawn again.
    void Invalidate();
    void Invalidate(BRect rect);

    // Called in MouseDown: the view gets every mouse event until the buttons are released.
    // No more moves are reported than the display sends, with or without B_NO_POINTER_HISTORY.
    void SetMouseEventMask(uint32 mask, uint32 options = 0);
    // The pointer, in this view's coordinates, as of the event that the window is handling.
    BPoint GetMouse() const;

    // The focus view gets the keys. Tab moves the focus among the B_NAVIGABLE views.
    bool IsFocus() const;
    virtual bool AcceptsFocus() const;

    // Hooks. AttachedToWindow is called for a parent before its children.
    virtual void AttachedToWindow() {}
    virtual void Draw(BRect /*updateRect*/) {}
    virtual void MouseDown(BPoint /*where*/) {}
    virtual void MouseUp(BPoint /*where*/) {}
    virtual void MouseMoved(BPoint /*where*/) {}
    virtual void KeyDown(key_code /*key*/) {}

protected:
    // Takes on the parent's view colour, as labels and controls do when they are attached.
    void AdoptParentColor();

private:
    friend class ViewTree;

    void Adopt(std::unique_ptr<BView> child);
    void SetFrame(BRect frame);
    // The top-left corner, and the part that no ancestor cuts off, in the tree's coordinates.
    BPoint Origin() const;
    BRect VisibleRect() const;
    // Calls `draw` with the canvas and the ink, unless nothing would show.
    template <typename Drawing>
    void DrawWith(pattern fill, const Drawing& draw) const;

    BRect fFrame;
    uint32 fResizingMode;
    uint32 fFlags;
    int32 fHideLevel = 0;
    BView* fParent = nullptr;
    ViewTree* fTree = nullptr;
    std::vector<std::unique_ptr<BView>> fChildren;

    rgb_color fViewColor = {255, 255, 255, 255};
    rgb_color fHighColor = {0, 0, 0, 255};
    rgb_color fLowColor = {255, 255, 255, 255};
    drawing_mode fDrawingMode = B_OP_COPY;
    BFont fFont;
    std::optional<BBitmap> fViewBitmap;
};
