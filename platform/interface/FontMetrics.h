#pragma once

#include "platform/interface/Font.h"

#include <vector>

// The unhinted metrics of an installed font at `size` pixels; 0 if its file cannot be read. A character
// that the font lacks is taken from the first family that has it.
float MeasureText(const InstalledFont& font, float size, std::string_view text);
font_height MeasureHeight(const InstalledFont& font, float size);

// A line of text as a mask, as wide as MeasureText says.
struct TextImage {
    int32 left = 0;  // the top-left corner, from the start of the baseline
    int32 top = 0;
    int32 width = 0;
    int32 height = 0;
    std::vector<uint8> coverage;  // row by row
};

TextImage RenderText(const InstalledFont& font, float size, std::string_view text);
