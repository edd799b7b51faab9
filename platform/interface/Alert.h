#pragma once

#include "platform/support/Types.h"

#include <string>

enum alert_type { B_INFO_ALERT, B_WARNING_ALERT, B_STOP_ALERT };

// Tells the user something, with one button to dismiss it.
class BAlert {
public:
    BAlert(std::string title, std::string text, std::string button, alert_type type = B_INFO_ALERT)
        : fTitle(std::move(title)), fText(std::move(text)), fButton(std::move(button)), fType(type)
    {
    }

    // In a program with an application object and a display, shows a modal window and waits for it to
    // close. In any other, prints one line on standard error and returns at once.
    void Go();

private:
    std::string fTitle;
    std::string fText;
    std::string fButton;
    alert_type fType;
};
