#pragma once

#include "platform/interface/View.h"

#include <string>

// Two texts over a background picture: the status at the bottom left and the version at the bottom right.
class LBSplashView : public BView {
public:
    LBSplashView(BRect frame, std::string_view status, std::string_view version);

    // Redraws only what lies left of the version.
    void SetStatus(std::string_view status);

    void Draw(BRect updateRect) override;

private:
    BRect VersionFrame() const;

    std::string fStatus;
    std::string fVersion;
    float fTextHeight = 0;
    float fDescent = 0;
};
