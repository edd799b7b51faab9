/*
 * Shows a centred splash picture with a changing status text on top. The constructor loads the
 * picture and, if that gives no bitmap, has one drawn off screen; LBSplashView then gets it as its
 * background and draws the texts over it. UpdateText passes a new status to the view under the
 * window's lock.
 */
#include "launcher/SplashWindow.h"

#include "launcher/SplashView.h"
#include "platform/interface/Bitmap.h"
#include "platform/interface/OffscreenDrawing.h"
#include "platform/interface/Screen.h"
#include "platform/translation/TranslationUtils.h"

#include <cmath>

namespace {

constexpr BRect kFrame(0, 0, 374, 149);
constexpr BPoint kCentre(187, 75);

struct Heading {
    float size;
    std::string_view text;
};

constexpr Heading kHeadings[] = {{40, "Orvale"}, {18, "Orvale Lanternbar"}, {12, LANTERNBAR_HOME_PAGE}};
constexpr BPoint kHeadingsTopRight(364, 3);

constexpr Heading kWarning = {10, "(WARNING: Unable to locate splash screen image...)"};
constexpr BPoint kWarningTopLeft(3, 1);
constexpr rgb_color kWarningColor = {150, 100, 100, 255};

font_height UseFontSize(BView& view, float size)
{
    BFont font;
    font.SetSize(size);
    view.SetFont(font);
    font_height height;
    font.GetHeight(&height);
    return height;
}

void DrawFallbackPicture(BView& view)
{
    view.SetLowColor(kOpaqueBlack);
    view.SetHighColor(kOpaqueWhite);
    view.FillRect(view.Bounds(), B_SOLID_LOW);

    float above = 0;
    for (const auto& [size, text] : kHeadings) {
        // The font is set first, since StringWidth measures with it. Each heading ends at x 364,
        // so one 200 wide starts at 164. The heights are added up unrounded and rounded only when
        // used: after a height of 47.5 the next line starts 48 below the top margin.
        const font_height height = UseFontSize(view, size);
        view.DrawString(text,
                        kHeadingsTopRight
                            + BPoint(-view.StringWidth(text), std::ceil(above) + std::ceil(height.ascent)));
        above += height.ascent + height.descent;
    }

    const font_height height = UseFontSize(view, kWarning.size);
    view.SetHighColor(kWarningColor);
    view.DrawString(kWarning.text, kWarningTopLeft + BPoint(0, std::ceil(height.ascent)));
}

std::unique_ptr<BBitmap> MakeFallbackPicture()
{
    auto picture = std::make_unique<BBitmap>(kFrame, B_RGB32);
    BView artist(kFrame, "Fallback Image Artist", B_FOLLOW_NONE, B_WILL_DRAW);
    // Declared after the picture and the view, so it ends before the view does; the bitmap lives
    // on in the returned pointer.
    const OffscreenDrawing drawing(*picture, artist);
    DrawFallbackPicture(artist);
    return picture;
}

}  // namespace

LBSplashWindow::LBSplashWindow(std::string_view status, std::string_view version,
                               const std::string& picturePath)
    : BWindow(kFrame, "Lanternbar Splash Screen", B_BORDERED_WINDOW_LOOK, B_FLOATING_ALL_WINDOW_FEEL,
              B_NOT_MOVABLE | B_NOT_RESIZABLE | B_ASYNCHRONOUS_CONTROLS),
      fView(AddChild(std::make_unique<LBSplashView>(Bounds(), status, version)))
{
    const BRect screen = BScreen(this).Frame();
    // Works in whole pixels: a screen 1023 wide gives 511 less 187, so the window starts at 324.
    MoveTo(std::trunc(screen.Width() / 2) - kCentre.x, std::trunc(screen.Height() / 2) - kCentre.y);

    std::unique_ptr<BBitmap> picture = BTranslationUtils::GetBitmap(picturePath);
    if (!picture)
        picture = MakeFallbackPicture();
    fView->SetViewColor(kOpaqueBlack);
    fView->SetHighColor(kOpaqueWhite);
    fView->SetLowColor(kOpaqueBlack);
    fView->SetViewBitmap(*picture, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_TILE_BITMAP);
}

void LBSplashWindow::UpdateText(std::string_view status)
{
    // Without the lock the new text is dropped.
    if (const BAutolock lock(this); lock.IsLocked())
        fView->SetStatus(status);
}

void LBSplashWindow::Quit()
{
    // Cleared first, as BWindow::Quit deletes the window.
    if (fSelfPointer)
        fSelfPointer->Set(nullptr);
    BWindow::Quit();
}
