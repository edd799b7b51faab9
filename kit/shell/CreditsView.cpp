/*
 * Builds a panel of fixed size with three rows of text and hands it out as a settings view.
 */
#include "kit/shell/CreditsView.h"

#include "platform/interface/StringView.h"

namespace {

constexpr BRect kFrame(0, 0, 200, 150);
constexpr rgb_color kBackground = {222, 222, 222, 0};

}  // namespace

CreditsView::CreditsView(std::string_view viewName, std::string_view title)
    : BView(kFrame, viewName, B_FOLLOW_NONE, B_WILL_DRAW)
{
    SetViewColor(kBackground);
    // The rows are each 24 high: 10 to 34, 44 to 68 and 69 to 93, within a frame 150 high.
    AddChild(std::make_unique<BStringView>(BRect(10, 10, 190, 34), "title", title))->SetFont(*be_bold_font);
    AddChild(std::make_unique<BStringView>(BRect(10, 44, 190, 68), "info", "Version 2.0 Nov 12 1999"));
    AddChild(std::make_unique<BStringView>(BRect(10, 69, 190, 93), "author", "Vesk Tallyworks"));
}

// The extent becomes the view's bounds, 200 by 150 from kFrame.
status_t MakeCreditsConfig(std::string_view title, BView** view, BRect* extent)
{
    *view = new CreditsView(std::string(title) + " Settings", title);
    *extent = (*view)->Bounds();
    return B_OK;
}
