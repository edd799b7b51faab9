#pragma once

#include "platform/interface/Font.h"

// The unhinted metrics of an installed font at `size` pixels; 0 if its file cannot be read.
float MeasureText(const InstalledFont& font, float size, std::string_view text);
font_height MeasureHeight(const InstalledFont& font, float size);
