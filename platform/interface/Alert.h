#pragma once

#include "platform/support/Types.h"

#include <string>

// Tells the user something, with one button to dismiss it.
class BAlert {
public:
    BAlert(std::string title, std::string text, std::string button)
        : fTitle(std::move(title)), fText(std::move(text)), fButton(std::move(button))
    {
    }

    // Prints one line on standard error and returns at once.
    void Go();

private:
    std::string fTitle;
    std::string fText;
    std::string fButton;
};
