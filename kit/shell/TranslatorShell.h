#pragma once

#include "platform/interface/Window.h"

#include <string_view>

// The one window of a settings program. Closing it ends the program.
class TranslatorWindow : public BWindow {
public:
    TranslatorWindow(BRect frame, std::string_view title, window_type type, uint32 flags);

    bool QuitRequested() override;
};

using MakeConfigFunction = status_t(BMessage* ioExtension, BView** view, BRect* extent);

// Runs a translator as a program that shows its settings view, and returns the exit status: 0 once the user
// has closed the window; 1, after telling the user, when there is no display or no view.
int RunTranslatorShell(std::string_view name, std::string_view signature, MakeConfigFunction& makeConfig);
