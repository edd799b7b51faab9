/*
 * Hands the alert to RunAlertWindow, or writes it to standard error.
 */
#include "platform/interface/Alert.h"

#include "platform/app/Application.h"
#include "platform/interface/AlertWindow.h"
#include "platform/interface/Desktop.h"

#include <algorithm>
#include <cstdio>

void BAlert::Go()
{
    if (be_app && Desktop::Get()) {
        RunAlertWindow(fTitle, fText, fButton, fType);
        return;
    }
    // Title "Copy" with text "Disk\nfull" prints as "Copy: Disk full".
    std::string line = fTitle + ": " + fText;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::fprintf(stderr, "%s\n", line.c_str());
}
