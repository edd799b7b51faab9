#include "host/ProgressBar.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// What a bar prints over its life when a task that spans 25% to 75% gets half done.
std::string Drawn(ProgressBar::Clock::duration delay)
{
    char printed[256] = {};
    std::FILE* terminal = fmemopen(printed, sizeof(printed), "w");
    {
        ProgressBar bar(terminal, delay);
        BMessage range('RANG');
        range.AddFloat("start", 0.25F);
        range.AddFloat("end", 0.75F);
        bar.Invoke(&range);

        BMessage progress = *bar.Message();
        progress.AddString("label", "Sheet\x1B[2J");
        progress.AddFloat("percentage", 0.5F);
        bar.Invoke(&progress);
    }
    std::fclose(terminal);
    return printed;
}

}  // namespace

TEST(ProgressBar, ShowsLongWorkHarmlesslyAndWipesItself)
{
    EXPECT_EQ(Drawn(0s), "\r\x1B[K[##########          ] 50% Sheet?[2J\r\x1B[K");
    EXPECT_EQ(Drawn(24h), "");
}
