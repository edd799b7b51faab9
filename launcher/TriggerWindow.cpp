#include "launcher/TriggerWindow.h"

#include "launcher/Lanternbar.h"
#include "launcher/PrefsVoodoo.h"
#include "launcher/PrefsWindow.h"
#include "launcher/TriggerButton.h"

#include <cmath>

namespace {

void ShowPreferences()
{
    if (prefswin.With([](BWindow& window) { window.Activate(); }))
        return;
    auto* window = new LBPrefsWindow;
    prefswin.Set(window);
    window->SetSelfPointer(&prefswin);
    window->Show();
}

}  // namespace

LBTriggerWindow::LBTriggerWindow(window_feel feel, uint32 workspaces)
    : LBEdgeWindow({0, 0, kTriggerWidth, 20}, "Trigger", feel, workspaces),
      fButton(AddChild(std::make_unique<LBTriggerButton>(Bounds())))
{
    fButton->SetTarget(this);

    auto* strip = new LBMenuWindow(feel, workspaces);
    fMenuWindow = BMessenger(strip);
    strip->SetTriggerWindow(this);
    // One more Hide makes the first Show start the strip's thread and leave it hidden.
    strip->Hide();
    strip->Show();

    // The strip's height decides how far down the trigger may be, and its top how long the strip may be.
    strip->ResizeToPreferred();
    ResizeTo(kTriggerWidth, strip->Bounds().Height());
    MoveToEdge(prefs->GetTriggerLocation().y);
    SyncMenuWinPosition();
    strip->ResizeToPreferred();
    if (!fButton->WillExpand())
        strip->Show();
}

LBTriggerWindow::~LBTriggerWindow()
{
    prefs->SetTrigPointer(nullptr);
    prefs->SaveTriggerLocation({Frame().left, Frame().top});
}

bool LBTriggerWindow::IsLeftSide() const
{
    return fButton->IsLeftSide();
}

void LBTriggerWindow::SetBothFeels(window_feel feel)
{
    WithStrip([feel](BWindow& strip) { strip.SetFeel(feel); });
    SetFeel(feel);
}

void LBTriggerWindow::SetBothWorkspaces(uint32 workspaces)
{
    WithStrip([workspaces](BWindow& strip) { strip.SetWorkspaces(workspaces); });
    SetWorkspaces(workspaces);
}

int32 LBTriggerWindow::ChosenBrowserWindow() const
{
    return fButton->WindowIndex() - LBTriggerButton::kFirstWindowItem;
}

void LBTriggerWindow::MoveToEdge(float top)
{
    // A stored position may come from a larger screen or a damaged file; fmax also drops what is not a
    // number.
    const BRect screen = BScreen(this).Frame();
    MoveTo(IsLeftSide() ? 0 : screen.Width() - kTriggerWidth,
           std::fmin(std::fmax(top, 0.0F), screen.Height() - Bounds().Height()));
}

void LBTriggerWindow::SyncMenuWinPosition()
{
    WithStrip([this](BWindow& strip) {
        const BRect frame = Frame();
        strip.MoveTo(IsLeftSide() ? frame.right + 1 : frame.left - 1 - strip.Bounds().Width(), frame.top);
    });
}

void LBTriggerWindow::Expand()
{
    fButton->SetWillExpand(false);
    // The window manager may have moved the trigger, say from under a panel.
    SyncMenuWinPosition();
    WithStrip([](LBMenuWindow& strip) {
        strip.ResizeToPreferred();
        if (strip.IsHidden())
            strip.Show();
    });
}

void LBTriggerWindow::Contract()
{
    fButton->SetWillExpand(true);
    WithStrip([](BWindow& strip) {
        if (!strip.IsHidden())
            strip.Hide();
    });
}

void LBTriggerWindow::Toggle()
{
    if (fButton->WillExpand())
        Expand();
    else
        Contract();
}

void LBTriggerWindow::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case kToggleStrip: Toggle(); break;
    case kShowPreferences: ShowPreferences(); break;
    case kUseBrowserWindow:
        if (int32 index = 0; message->FindInt32("index", &index) == B_OK && index >= 0)
            fButton->SetWindowIndex(index);
        break;
    case kUseNewBrowserWindow: fButton->SetWindowIndex(LBTriggerButton::kNoWindow); break;
    default: BWindow::MessageReceived(message);
    }
}
