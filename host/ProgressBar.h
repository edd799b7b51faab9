#pragma once

#include "platform/app/Invoker.h"

#include <chrono>
#include <cstdio>
#include <string>

// The "progress_invoker" that draws the translators' progress on one line of a terminal, and wipes that line
// when it is destroyed.
class ProgressBar : public BInvoker {
public:
    using Clock = std::chrono::steady_clock;

    // Draws nothing until `delay` has passed, so that quick work stays silent.
    ProgressBar(std::FILE* terminal, Clock::duration delay);
    ~ProgressBar() override;

    status_t Invoke(BMessage* message) override;

private:
    void Draw();

    std::FILE* fTerminal;
    Clock::time_point fShowFrom;
    float fTaskStart = 0;
    float fTaskEnd = 0;
    float fDone = 0;
    std::string fLabel;
    std::string fLine;
};
