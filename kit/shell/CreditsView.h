#pragma once

#include "platform/interface/View.h"

#include <string_view>

// The settings view of a translator without settings, and the top of that of one with: its name, its version
// and who made it.
class CreditsView : public BView {
public:
    CreditsView(std::string_view viewName, std::string_view title);
};

// The whole of MakeConfig for a translator without settings. The caller owns the view.
status_t MakeCreditsConfig(std::string_view title, BView** view, BRect* extent);
