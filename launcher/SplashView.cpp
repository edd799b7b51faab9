/*
 * Draws a status text and a version text near the bottom edge, leaving the background to the
 * view's bitmap. The constructor measures the plain font once, VersionFrame derives the version's
 * place from that and the bounds, and both the drawing and the invalidation in SetStatus rely on
 * it.
 */
#include "launcher/SplashView.h"

#include <cmath>

namespace {

constexpr float kSideMargin = 5;
constexpr float kBottomMargin = 3;
constexpr float kStatusLeft = 6;
constexpr float kStatusSlack = 25;

}  // namespace

LBSplashView::LBSplashView(BRect frame, std::string_view status, std::string_view version)
    : BView(frame, "Splash Image", B_FOLLOW_NONE, B_WILL_DRAW), fStatus(status), fVersion(version)
{
    font_height height;
    be_plain_font->GetHeight(&height);
    fTextHeight = std::ceil(height.ascent + height.descent);
    fDescent = std::ceil(height.descent);
}

void LBSplashView::SetStatus(std::string_view status)
{
    fStatus = status;
    const BRect version = VersionFrame();
    Invalidate({kSideMargin, version.top, version.left - 1, Bounds().bottom});
}

void LBSplashView::Draw(BRect updateRect)
{
    const BRect version = VersionFrame();
    const BRect status(kStatusLeft, version.top, StringWidth(fStatus) + kStatusSlack, version.bottom);
    const float baseline = version.bottom - fDescent;
    // Over mode paints the letters alone, so the picture stays visible around them. Old letters go
    // away because SetStatus invalidates their area.
    SetDrawingMode(B_OP_OVER);
    if (updateRect.Intersects(status))
        DrawString(fStatus, {status.left, baseline});
    if (updateRect.Intersects(version))
        DrawString(fVersion, {version.left, baseline});
}

BRect LBSplashView::VersionFrame() const
{
    const float right = Bounds().right - kSideMargin;
    const float bottom = Bounds().bottom - kBottomMargin;
    return {right - StringWidth(fVersion), bottom - fTextHeight, right, bottom};
}
