#pragma once

#include "platform/interface/Color.h"

// The 56 colours and 19 fill patterns that fonts and cell formats name by number.

// Colour indexes count the palette's entries from here. Those below repeat its first entries.
constexpr int32 kFirstPaletteIndex = 8;

// Black for an index outside the palette, the automatic colours included.
rgb_color IndexToColor(int32 index);

// The entry, counted from 0, that is nearest to the colour; the first of several.
int32 FindColorIndex(rgb_color color);

// Patterns count from 0, which is the solid one and stands in for any that is unknown.
pattern IndexToPattern(int32 entry);
int32 FindPatternIndex(pattern fill);
