#include "host/ProgressBar.h"

#include <algorithm>

namespace {

constexpr uint32 kRangeMessage = 'RANG';
constexpr uint32 kProgressMessage = 'PROG';

constexpr int kBarWidth = 20;
constexpr size_t kLabelWidth = 50;
constexpr const char* kWipeLine = "\r\x1B[K";

}  // namespace

ProgressBar::ProgressBar(std::FILE* terminal, Clock::duration delay)
    : BInvoker(BMessage(kProgressMessage)), fTerminal(terminal), fShowFrom(Clock::now() + delay)
{
}

ProgressBar::~ProgressBar()
{
    if (!fLine.empty())
        std::fputs(kWipeLine, fTerminal);
}

status_t ProgressBar::Invoke(BMessage* message)
{
    if (message->what == kRangeMessage) {
        message->FindFloat("start", &fTaskStart);
        message->FindFloat("end", &fTaskEnd);
        return B_OK;
    }

    message->FindString("label", &fLabel);
    if (float share = 0; message->FindFloat("percentage", &share) == B_OK)
        fDone = std::min(std::max(fDone, fTaskStart + (fTaskEnd - fTaskStart) * share), 1.0F);
    if (Clock::now() >= fShowFrom)
        Draw();
    return B_OK;
}

void ProgressBar::Draw()
{
    // A label holds sheet names from the file, which must not get to steer the terminal.
    std::string label = fLabel.substr(0, kLabelWidth);
    std::replace_if(
        label.begin(), label.end(), [](uchar byte) { return byte < ' ' || byte > '~'; }, '?');

    const auto filled = int(fDone * kBarWidth);
    std::string line = "[" + std::string(filled, '#') + std::string(kBarWidth - filled, ' ') + "] "
                       + std::to_string(int(fDone * 100)) + "% " + label;
    if (line != fLine)
        std::fprintf(fTerminal, "%s%s", kWipeLine, line.c_str());
    fLine = std::move(line);
}
