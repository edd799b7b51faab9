/*
 * Lays out the items of a menu, draws them, finds the one at a point and sends the message of a
 * chosen one. LayOutItems() stores each frame as if nothing were scrolled, and must run again
 * after the items change and before anything that uses the frames. ItemFrame() turns a stored
 * frame into the place where it shows, and drawing, hit tests and scrolling all go through it, so
 * they agree.
 */
#include "platform/interface/Menu.h"

#include "platform/interface/ControlLook.h"
#include "platform/interface/Theme.h"
#include "platform/interface/Window.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMenuFontSize = 12;
constexpr float kBorder = 1;
constexpr float kItemPadding = 3;    // above and below a label
constexpr float kRowMargin = 8;      // on each side of a label in a row
constexpr float kColumnMargin = 18;  // on each side in a column, with room for the mark and the arrow
constexpr float kSeparatorSize = 7;
constexpr float kScrollArrowHeight = 14;

}  // namespace

BMenu::BMenu(std::string_view name, menu_layout layout) : BMenu(BRect(), name, B_FOLLOW_NONE, layout) {}

BMenu::BMenu(BRect frame, std::string_view name, uint32 resizingMode, menu_layout layout)
    : BView(frame, name, resizingMode, B_WILL_DRAW), fLayout(layout)
{
    BFont font = Font();
    font.SetSize(kMenuFontSize);
    SetFont(font);
    SetViewColor(ui_color(B_MENU_BACKGROUND_COLOR));
}

BMenuItem* BMenu::AddItem(std::unique_ptr<BMenuItem> item)
{
    item->fMenu = this;
    // The pointer stays good when the vector grows, since only the owning pointers move and not
    // the items.
    return fItems.emplace_back(std::move(item)).get();
}

BMenuItem* BMenu::AddItem(std::unique_ptr<BMenu> submenu)
{
    return AddItem(std::make_unique<BMenuItem>(std::move(submenu)));
}

BMenuItem* BMenu::AddSeparatorItem()
{
    return AddItem(std::make_unique<BSeparatorItem>());
}

void BMenu::RemoveItemsFrom(int32 index)
{
    // The clamp keeps resize() from growing the list with null items when the index is past the
    // end. A negative index removes everything.
    fItems.resize(std::clamp(index, 0, CountItems()));
}

BMenuItem* BMenu::ItemAt(int32 index) const
{
    return index >= 0 && index < CountItems() ? fItems[index].get() : nullptr;
}

BMenu* BMenu::SubmenuAt(int32 index) const
{
    const BMenuItem* item = ItemAt(index);
    return item ? item->Submenu() : nullptr;
}

BMenuItem* BMenu::FindMarked() const
{
    // With none marked the index is kNoItem, for which ItemAt() gives null.
    return ItemAt(MarkedIndex());
}

int32 BMenu::MarkedIndex() const
{
    const auto marked = std::ranges::find_if(fItems, &BMenuItem::IsMarked);
    return marked == fItems.end() ? kNoItem : static_cast<int32>(marked - fItems.begin());
}

void BMenu::SetTargetForItems(const BHandler* target)
{
    for (const auto& item : fItems)
        item->SetTarget(target);
}

std::string_view BMenu::Label() const
{
    const BMenuItem* marked = fLabelFromMarked ? FindMarked() : nullptr;
    return marked ? marked->Label() : Name();
}

void BMenu::SetEnabled(bool enabled)
{
    fEnabled = enabled;
    Invalidate();
}

BRect BMenu::LayOutItems()
{
    const bool inRow = fLayout == B_ITEMS_IN_ROW;
    const float height = LineHeight(Font()) + 2 * kItemPadding;
    BPoint next(kBorder, kBorder);
    // The room for one empty item keeps a menu without any visible.
    BRect all(kBorder, kBorder, kBorder + 2 * kRowMargin, kBorder + height - 1);
    for (const auto& item : fItems) {
        // Rounded up to whole pixels: in a column a label 50.2 wide takes 51 + 2 * 18 = 87.
        BPoint size(std::ceil(StringWidth(item->Label())) + 2 * (inRow ? kRowMargin : kColumnMargin), height);
        // A separator is thin only along the direction of the layout and keeps the usual size
        // across it.
        if (item->IsSeparator())
            (inRow ? size.x : size.y) = kSeparatorSize;
        // The edges are part of the frame, hence the 1 taken off: a width of 87 from 1 ends at 87,
        // and the next item in a row starts at 88.
        item->fFrame = {next.x, next.y, next.x + size.x - 1, next.y + size.y - 1};
        next = next + (inRow ? BPoint(size.x, 0) : BPoint(0, size.y));
        all = all | item->fFrame;
    }
    fContent = all.InsetByCopy(-kBorder, -kBorder);
    fScroll = 0;
    return fContent;
}

void BMenu::Select(int32 index)
{
    fSelected = index;
    Invalidate();
}

// The index must be that of an item with a message, because both are used without a test.
void BMenu::Choose(int32 index, const BWindow* defaultTarget)
{
    BMenuItem& item = *fItems[index];
    if (fRadioMode)
        item.SetMarked(true);
    // A copy, so that "index" is not added to the item's own message.
    BMessage message = *item.Message();
    message.AddInt32("index", index);
    // A target set on the item goes before the default one.
    const BMessenger target = item.Messenger().IsValid() ? item.Messenger() : BMessenger(defaultTarget);
    static_cast<void>(target.SendMessage(message));
}

bool BMenu::Scrolls() const
{
    return fLayout == B_ITEMS_IN_COLUMN && fContent.Height() > Bounds().Height();
}

BRect BMenu::ItemArea() const
{
    return Bounds().InsetByCopy(kBorder, kBorder + (Scrolls() ? kScrollArrowHeight : 0));
}

float BMenu::ScrollLimit() const
{
    // With bounds from 0 to 99 the items show from 15 to 84. A content of height 199 then gives
    // 199 - 2 - 69 = 128, which brings the last item's bottom from 198 to exactly 84.
    return Scrolls() ? fContent.Height() - 2 * kBorder - ItemArea().Height() : 0;
}

void BMenu::ScrollBy(float distance)
{
    // The inner max() keeps the upper limit from falling below the lower one, which clamp() does
    // not allow.
    fScroll = std::clamp(fScroll + distance, 0.0f, std::max(0.0f, ScrollLimit()));
    Invalidate();
}

void BMenu::ScrollToShow(int32 index)
{
    const BRect item = ItemFrame(index);
    const BRect area = ItemArea();
    // At most the needed distance: negative for an item above the area, positive for one below, 0
    // for one in full view. With the area ending at 84, an item ending at 100 scrolls by 16.
    ScrollBy(std::min(0.0f, item.top - area.top) + std::max(0.0f, item.bottom - area.bottom));
}

BRect BMenu::ItemFrame(int32 index) const
{
    BRect frame = fItems[index]->fFrame;
    if (fLayout == B_ITEMS_IN_ROW)
        return frame;
    const BRect area = ItemArea();
    // Stretched to the full width, so that the selection and the hits do not end with the label.
    frame.right = area.right;
    return frame.OffsetByCopy({0, area.top - kBorder - fScroll});
}

int32 BMenu::IndexAt(BPoint where) const
{
    // The border counts as the item beside it, so that a bar at the screen's edge is easy to hit.
    if (!Bounds().Contains(where) || ArrowAt(where) != 0)
        return kNoItem;
    // The frames grow only across the layout, so neighbouring items do not overlap.
    const BPoint border = fLayout == B_ITEMS_IN_ROW ? BPoint(0, kBorder) : BPoint(kBorder, 0);
    for (int32 index = 0; index < CountItems(); ++index) {
        if (ItemFrame(index).InsetByCopy(-border.x, -border.y).Contains(where))
            return fItems[index]->IsSeparator() ? kNoItem : index;
    }
    return kNoItem;
}

int32 BMenu::ArrowAt(BPoint where) const
{
    if (!Scrolls())
        return 0;
    const BRect area = ItemArea();
    // The comparisons count as 0 or 1: above the area gives 0 - 1 = -1, below it 1 - 0 = 1.
    return int32(where.y > area.bottom) - int32(where.y < area.top);
}

void BMenu::Draw(BRect updateRect)
{
    for (int32 index = 0; index < CountItems(); ++index) {
        if (ItemFrame(index).Intersects(updateRect))
            DrawItem(index);
    }
    // Drawn after the items, so that the strips cover what is scrolled out of the area. The bevel
    // comes last, over both.
    if (Scrolls())
        DrawScrollArrows();
    const rgb_color edge = tint_color(ViewColor(), B_DARKEN_3_TINT);
    DrawBevel(*this, Bounds(), fLayout == B_ITEMS_IN_ROW ? kOpaqueWhite : edge, edge);
}

void BMenu::DrawItem(int32 index)
{
    const BMenuItem& item = *fItems[index];
    const BRect frame = ItemFrame(index);
    // A whole pixel, so that the separator's two lines are sharp.
    const float middle = std::floor(frame.Centre().y);
    if (item.IsSeparator()) {
        DrawBevel(*this, {frame.left, middle, frame.right, middle + 1},
                  tint_color(ViewColor(), B_DARKEN_2_TINT), kOpaqueWhite);
        return;
    }
    // Filled before the label, which would otherwise be covered.
    if (index == fSelected) {
        SetHighColor(ui_color(B_MENU_SELECTION_BACKGROUND_COLOR));
        FillRect(frame);
    }
    const bool inRow = fLayout == B_ITEMS_IN_ROW;
    DrawLabel(*this, item.Label(), frame.InsetByCopy(inRow ? kRowMargin : kColumnMargin, 0), fEnabled);
    if (inRow)
        return;
    if (item.IsMarked())
        DrawCheckMark(*this, {frame.left + kColumnMargin / 2, middle}, LabelColor(*this, fEnabled));
    if (item.Submenu())
        DrawArrow(*this, {frame.right - kColumnMargin / 2, middle}, {1, 0}, LabelColor(*this, fEnabled));
}

void BMenu::DrawScrollArrows()
{
    const BRect bounds = Bounds();
    const BRect area = ItemArea();
    const auto drawArrow = [&](BRect strip, float direction, bool canScroll) {
        SetHighColor(tint_color(ViewColor(), B_DARKEN_1_TINT));
        FillRect(strip);
        DrawArrow(*this, strip.Centre(), {0, direction}, LabelColor(*this, canScroll));
    };
    // An arrow is dimmed once the column cannot scroll further its way.
    drawArrow({0, 0, bounds.right, area.top - 1}, -1, fScroll > 0);
    drawArrow({0, area.bottom + 1, bounds.right, bounds.bottom}, 1, fScroll < ScrollLimit());
}
