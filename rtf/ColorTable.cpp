#include "rtf/ColorTable.h"

#include "rtf/ControlWords.h"

namespace {

enum PaletteIndex : int32 {
    kAutomatic,
    kBlack,
    kBlue,
    kCyan,
    kGreen,
    kMagenta,
    kRed,
    kYellow,
    kWhite,
    kDarkBlue,
    kDarkCyan,
    kDarkGreen,
    kDarkMagenta,
    kDarkRed,
    kDarkYellow,
    kGrey,
    kLightGrey,
};

// From kBlack on; the automatic colour is an empty entry.
constexpr rgb_color kPalette[] = {
    {0, 0, 0},     {0, 0, 255},     {0, 255, 255},   {0, 255, 0},     {255, 0, 255}, {255, 0, 0},
    {255, 255, 0}, {255, 255, 255}, {0, 0, 128},     {0, 128, 128},   {0, 128, 0},   {128, 0, 128},
    {128, 0, 0},   {128, 128, 0},   {128, 128, 128}, {192, 192, 192},
};

struct Range {
    uint8 least;
    uint8 most;

    bool Holds(uint8 value) const { return value >= least && value <= most; }
};

constexpr Range Above(uint8 value)
{
    return {uint8(value + 1), UINT8_MAX};
}

constexpr Range kOff = {0, 63};
constexpr Range kHalf = Above(96);
constexpr Range kFull = Above(192);

// The first class that holds a colour wins.
constexpr struct {
    Range red;
    Range green;
    Range blue;
    PaletteIndex index;
} kColorClasses[] = {
    {kOff, kOff, kOff, kAutomatic},
    {Above(224), Above(224), Above(244), kWhite},
    {Above(160), Above(160), Above(160), kLightGrey},
    {kHalf, kHalf, kHalf, kGrey},
    {kFull, kOff, kOff, kRed},
    {kOff, kFull, kOff, kGreen},
    {kOff, kOff, kFull, kBlue},
    {kOff, kFull, kFull, kCyan},
    {kFull, kOff, kFull, kMagenta},
    {kFull, kFull, kOff, kYellow},
    {kOff, kOff, kHalf, kDarkBlue},
    {kOff, kHalf, kHalf, kDarkCyan},
    {kOff, kHalf, kOff, kDarkGreen},
    {kHalf, kOff, kHalf, kDarkMagenta},
    {kHalf, kOff, kOff, kDarkRed},
    {kHalf, kHalf, kOff, kDarkYellow},
};

}  // namespace

void TColorTable::AddCurrColor()
{
    fColors.push_back(fCurrent);
    initCurrColor();
}

rgb_color TColorTable::GetColor(int32 index) const
{
    return index >= 0 && size_t(index) < fColors.size() ? fColors[index] : fCurrent;
}

void TColorTable::WriteColorTable(std::string& out)
{
    out += "{\\colortbl;";
    for (const rgb_color& color : kPalette) {
        AppendControlWord(out, "red", color.red);
        AppendControlWord(out, "green", color.green);
        AppendControlWord(out, "blue", color.blue);
        out += ';';
    }
    out += "}\n";
}

int32 TColorTable::GetColorIndex(rgb_color color)
{
    for (const auto& [red, green, blue, index] : kColorClasses) {
        if (red.Holds(color.red) && green.Holds(color.green) && blue.Holds(color.blue))
            return index;
    }
    return kAutomatic;
}
