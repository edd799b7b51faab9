/*
 * Builds a modal alert whose size follows from its text, and blocks the caller until it is gone.
 * AlertView wraps the text first, AlertWindow then places the button below it and sizes itself
 * around both. The button, Escape and the space bar all lead to B_QUIT_REQUESTED, and the window's
 * destructor releases the waiting caller through a promise.
 */
#include "platform/interface/AlertWindow.h"

#include "platform/interface/Button.h"
#include "platform/interface/ControlLook.h"
#include "platform/interface/Screen.h"
#include "platform/interface/Theme.h"
#include "platform/interface/Window.h"

#include <algorithm>
#include <future>

namespace {

constexpr float kStripeWidth = 8;
constexpr float kMargin = 14;
constexpr float kTextLeft = kStripeWidth + kMargin;
constexpr float kTextWidth = 340;
constexpr float kLineGap = 2;
constexpr float kFontSize = 12;

rgb_color StripeColor(alert_type type)
{
    switch (type) {
    case B_STOP_ALERT: return {200, 56, 48};
    case B_WARNING_ALERT: return {232, 176, 32};
    default: return ui_color(B_KEYBOARD_NAVIGATION_COLOR);
    }
}

// Breaks at line feeds and, where a line would be too wide, at its last blank or else inside its one word.
std::vector<std::string> WrapText(const BFont& font, std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::string_view paragraph = text.substr(0, text.find('\n'));
        size_t length = FittingLength(font, paragraph, kTextWidth);
        // The search includes the position just past the part that fits. If 9 characters of "one
        // two three" fit, the blank at 7 is found and the line is "one two". With no blank, rfind
        // gives npos and the minimum keeps the fitting length. At least one byte is taken, or the
        // loop would not end.
        if (length < paragraph.size())
            length = std::max<size_t>(1, std::min(paragraph.rfind(' ', length), length));
        lines.emplace_back(paragraph.substr(0, length));
        text.remove_prefix(length);
        // Drops just one separator, so an empty line between two line feeds is kept.
        if (text.starts_with(' ') || text.starts_with('\n'))
            text.remove_prefix(1);
    }
    return lines;
}

class AlertView : public BView {
public:
    AlertView(std::string_view text, alert_type type)
        : BView(BRect(), "alert", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), fStripe(StripeColor(type))
    {
        BFont font = Font();
        font.SetSize(kFontSize);
        SetFont(font);
        SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
        // Wrapped once, with the same font that LineTop measures and Draw uses; the window cannot
        // be resized.
        fLines = WrapText(font, text);
    }

    float TextBottom() const { return LineTop(fLines.size()); }

    void Draw(BRect /*updateRect*/) override
    {
        SetHighColor(fStripe);
        FillRect({0, 0, kStripeWidth - 1, Bounds().bottom});
        for (size_t line = 0; line < fLines.size(); ++line)
            DrawLabel(*this, fLines[line], {kTextLeft, LineTop(line), Bounds().right, LineTop(line + 1)},
                      true);
    }

private:
    // Also valid for one past the last line, which gives the bottom of the text. With a line
    // height of 15, two lines end at 14 + 2 * 17 = 48.
    float LineTop(size_t line) const { return kMargin + line * (LineHeight(Font()) + kLineGap); }

    rgb_color fStripe;
    std::vector<std::string> fLines;
};

class AlertWindow : public BWindow {
public:
    // The first frame is only a placeholder, since the size is known once the text is wrapped and
    // the button measured.
    AlertWindow(std::string_view title, std::string_view text, std::string_view label, alert_type type)
        : BWindow({0, 0, 1, 1}, title, B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL,
                  B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE)
    {
        auto view = std::make_unique<AlertView>(text, type);
        auto* button =
            view->AddChild(std::make_unique<BButton>(BRect(), "button", label, BMessage(B_QUIT_REQUESTED)));
        // Must come before the move, which uses the button's width to align it with the right edge
        // of the text.
        button->ResizeToPreferred();
        button->MoveTo(kTextLeft + kTextWidth - button->Frame().Width(), view->TextBottom() + kMargin);
        const BPoint size(button->Frame().right + kMargin, button->Frame().bottom + kMargin);
        view->ResizeTo(size.x, size.y);
        ResizeTo(size.x, size.y);
        // The window takes over the view here; `button` stays valid because the view owns it.
        AddChild(std::move(view));
        SetDefaultButton(button);

        const BRect screen = BScreen(this).Frame();
        // Centered across, but with a third of the free height above: 250 of 750.
        MoveTo((screen.Width() - size.x) / 2, (screen.Height() - size.y) / 3);
    }

    // Fulfilled on destruction, so the caller wakes however the window came to close.
    ~AlertWindow() override { fClosed.set_value(); }

    // To be called once: a promise gives out its future a single time and throws after that.
    std::future<void> Closed() { return fClosed.get_future(); }

protected:
    void KeyDown(key_code key) override
    {
        if (key == B_ESCAPE || key == B_SPACE)
            PostMessage(B_QUIT_REQUESTED);
        else
            BWindow::KeyDown(key);
    }

private:
    std::promise<void> fClosed;
};

}  // namespace

void RunAlertWindow(std::string_view title, std::string_view text, std::string_view button, alert_type type)
{
    auto* window = new AlertWindow(title, text, button, type);
    // Taken before Show, after which the user may close the window and leave the pointer dangling.
    // The future shares its state with the promise and outlives the window.
    const std::future<void> closed = window->Closed();
    window->Activate();
    window->Show();
    closed.wait();
}
