#include "platform/interface/Alert.h"

#include <algorithm>
#include <cstdio>

void BAlert::Go()
{
    std::string line = fTitle + ": " + fText;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::fprintf(stderr, "%s\n", line.c_str());
}
