#include "launcher/TriggerButton.h"

#include "launcher/Arrowhead.h"
#include "launcher/Browser.h"
#include "launcher/Lanternbar.h"
#include "launcher/PrefsVoodoo.h"
#include "launcher/TriggerWindow.h"
#include "platform/interface/Theme.h"

namespace {

// Positions in the pop-up menu. From the separator on it is rebuilt each time.
constexpr int32 kPreferencesItem = 1;
constexpr int32 kSeparatorItem = 3;
constexpr int32 kNewWindowItem = 4;

BMenuItem* AddCommand(BMenu& menu, std::string_view label, uint32 command, const BHandler* target)
{
    BMenuItem* item = menu.AddItem(std::make_unique<BMenuItem>(label, BMessage(command)));
    item->SetTarget(target);
    return item;
}

}  // namespace

LBTriggerButton::LBTriggerButton(BRect frame)
    : BButton(frame, "Trigger Button", "", BMessage(kToggleStrip), B_FOLLOW_ALL_SIDES,
              B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE),
      fPopUp("Lanternbar Ops", false, false, B_ITEMS_IN_COLUMN)
{
    bool leftSide = true;
    prefs->GetTriggerState(&leftSide, &fWillExpand);
    fLeftSide = leftSide;

    AddCommand(fPopUp, "About Lanternbar", B_ABOUT_REQUESTED, be_app);
    AddCommand(fPopUp, "Preferences...", kShowPreferences, nullptr);
    AddCommand(fPopUp, "Quit", B_QUIT_REQUESTED, be_app);
}

LBTriggerButton::~LBTriggerButton()
{
    prefs->SaveTriggerState(fLeftSide, fWillExpand);
}

void LBTriggerButton::SetWillExpand(bool willExpand)
{
    fWillExpand = willExpand;
    Invalidate();
}

void LBTriggerButton::AttachedToWindow()
{
    BButton::AttachedToWindow();
    ResizeTo(Window()->Bounds().Width(), Window()->Bounds().Height());
    SetViewColor(ui_color(B_MENU_BACKGROUND_COLOR));
    fPopUp.ItemAt(kPreferencesItem)->SetTarget(Window());
}

void LBTriggerButton::Draw(BRect)
{
    // Pressed, the tab is darker and flat.
    const bool pressed = Value() == B_CONTROL_ON;
    const rgb_color face = pressed ? tint_color(ViewColor(), B_DARKEN_2_TINT) : ViewColor();
    const auto bevel = [&](float tint) { return pressed ? face : tint_color(face, tint); };
    const rgb_color light = bevel(B_LIGHTEN_2_TINT);
    const rgb_color dark = bevel(B_DARKEN_2_TINT);

    const auto [left, top, right, bottom] = Bounds();
    SetHighColor(face);
    FillRect({left + 1, top + 1, right - 1, bottom - 1});
    AddLine({left, top}, {right - 1, top}, light);
    AddLine({left, top}, {left, bottom - 2}, light);
    AddLine({right, top}, {right, bottom}, dark);
    AddLine({left, bottom}, {right, bottom}, dark);
    AddLine({left + 1, bottom - 1}, {right - 1, bottom - 1}, bevel(B_DARKEN_1_TINT));
    AddLine({left, bottom - 1}, {left, bottom - 1}, face);

    // The arrow points the way that the strip will move on the next click.
    const LBArrowhead arrow(Bounds(), fLeftSide != fWillExpand);
    SetHighColor(tint_color(face, B_DARKEN_2_TINT));
    FillTriangle(arrow.top, arrow.bottom, arrow.tip);
    SetHighColor(tint_color(dark, B_DARKEN_MAX_TINT));
    StrokeTriangle(arrow.top, arrow.bottom, arrow.tip);

    if (fDragging) {
        SetDrawingMode(B_OP_BLEND);
        SetHighColor(face);
        FillRect(Bounds());
        SetDrawingMode(B_OP_COPY);
    }
}

void LBTriggerButton::MouseDown(BPoint where)
{
    Trigger().WithStrip([](BWindow& strip) { strip.Activate(); });
    Trigger().Activate();

    if (IsSecondaryClick(Trigger())) {
        ListBrowserWindows();
        fPopUp.Go(ConvertToScreen(where));
    } else if (modifiers() & B_COMMAND_KEY) {
        StartDrag(where);
    } else {
        BButton::MouseDown(where);
    }
}

void LBTriggerButton::MouseMoved(BPoint where)
{
    if (!fDragging)
        BButton::MouseMoved(where);
    else if (!HasLaterMouseMoves(Trigger()))
        FollowPointer();
}

void LBTriggerButton::FollowPointer()
{
    const BPoint pointer = ConvertToScreen(GetMouse());
    const bool leftSide = pointer.x <= BScreen(Window()).Frame().Width() / 2;
    if (fLeftSide.exchange(leftSide) != leftSide)
        Invalidate();
    Trigger().MoveToEdge(pointer.y - fAnchor.y);
    Trigger().Sync();
    Trigger().SyncMenuWinPosition();
}

void LBTriggerButton::MouseUp(BPoint where)
{
    if (!fDragging) {
        BButton::MouseUp(where);
        return;
    }
    // The moves that the last one left its work to may have come after the release.
    FollowPointer();
    fDragging = false;
    Invalidate();
    Trigger().WithStrip([](LBMenuWindow& strip) {
        strip.ResizeToPreferred();
        strip.Show();
    });
}

LBTriggerWindow& LBTriggerButton::Trigger() const
{
    return static_cast<LBTriggerWindow&>(*Window());
}

void LBTriggerButton::ListBrowserWindows()
{
    fPopUp.RemoveItemsFrom(kSeparatorItem);
    fPopUp.AddSeparatorItem();
    AddCommand(fPopUp, "Open New Window", kUseNewBrowserWindow, Window());
    for (const std::string& label : LBBrowser(prefs->GetBrowserAppSignature()).WindowLabels())
        AddCommand(fPopUp, label, kUseBrowserWindow, Window());

    const int32 chosen = fWindowIndex;
    const bool listed = chosen >= kFirstWindowItem && chosen < fPopUp.CountItems();
    fPopUp.ItemAt(listed ? chosen : kNewWindowItem)->SetMarked(true);
}

void LBTriggerButton::StartDrag(BPoint where)
{
    fDragging = true;
    fAnchor = where;
    Invalidate();
    // Hiding nests, so a contracted strip is still hidden after the drag.
    Trigger().WithStrip([](BWindow& strip) { strip.Hide(); });
    SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
}
