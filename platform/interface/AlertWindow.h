#pragma once

#include "platform/interface/Alert.h"

#include <string_view>

// Shows a modal window with the text and one button, and returns when the user has dismissed it or the
// application quits. There must be a display.
void RunAlertWindow(std::string_view title, std::string_view text, std::string_view button, alert_type type);
