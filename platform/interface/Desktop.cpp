/*
 * Connects to the window system through a module that is loaded when the desktop is first asked
 * for.
 */
#include "platform/interface/Desktop.h"

#include "platform/support/Module.h"

#include <cstdio>

Desktop* Desktop::Get()
{
    // Initialised once, even if threads race here; a failure is kept too, so later calls do not
    // retry.
    static Desktop* const desktop = [] {
        const Module x11(PlatformDirectory() + "/x11.so");
        if (!x11.Error().empty())
            std::fprintf(stderr, "%s\n", x11.Error().c_str());
        auto* connect = x11.Find<decltype(ConnectToDesktop)>("ConnectToDesktop");
        return connect ? connect() : nullptr;
    }();
    return desktop;
}

bool RequireDisplay(std::string_view programName)
{
    if (Desktop::Get())
        return true;
    std::fprintf(stderr, "%s: cannot open a display\n", std::string(programName).c_str());
    return false;
}
