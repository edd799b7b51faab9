#pragma once

#include <string_view>

// Tells the user of a problem, and returns when they have pressed "Okay".
void ShowAlert(std::string_view title, std::string_view text);
