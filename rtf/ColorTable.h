#pragma once

#include "platform/interface/Color.h"

#include <string>
#include <vector>

// For reading, the colours of an RTF file; for writing, a fixed palette of sixteen.
class TColorTable {
public:
    // Set a component of the colour being built to the low eight bits of `value`.
    void SetRed(int32 value) { fCurrent.red = uint8(value); }
    void SetGreen(int32 value) { fCurrent.green = uint8(value); }
    void SetBlue(int32 value) { fCurrent.blue = uint8(value); }

    // Appends the colour being built and starts the next one as black.
    void AddCurrColor();

    // An index out of range gives the colour being built.
    rgb_color GetColor(int32 index) const;

    // Appends the palette to `out` as a \colortbl group.
    static void WriteColorTable(std::string& out);

    // The palette's index for the class of colours to which `color` belongs. Very dark colours, and those
    // that fit no class, get 0: the automatic colour.
    static int32 GetColorIndex(rgb_color color);

private:
    void initCurrColor() { fCurrent = kOpaqueBlack; }

    rgb_color fCurrent = kOpaqueBlack;
    std::vector<rgb_color> fColors;
};
