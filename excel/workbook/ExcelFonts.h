#pragma once

#include "platform/interface/Color.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

class TBiffReader;
class TBiffWriter;
class TTranslatorStyle;
class TTranslatorStylesTable;

// Cell formats name fonts by an index that skips 4; the table itself has no gap.
constexpr int32 kMissingFontIndex = 4;

constexpr int32 FontIndexToPosition(int32 index)
{
    return index < kMissingFontIndex ? index : index - 1;
}

constexpr int32 FontPositionToIndex(int32 position)
{
    return position < kMissingFontIndex ? position : position + 1;
}

// A FONT record.
struct TFontInfo {
    static constexpr uint16 kNormalWeight = 400;
    static constexpr uint16 kAutomaticColor = 0x7FFF;

    TFontInfo() = default;
    explicit TFontInfo(TBiffReader& reader);
    explicit TFontInfo(const TTranslatorStyle& style);

    void WriteRecord(TBiffWriter& writer) const;

    // The suite's face bits.
    int32 Face() const;

    uint16 height = 200;  // in twips
    uint16 attributes = 0;
    uint16 colorIndex = kAutomaticColor;
    uint16 weight = kNormalWeight;
    uint16 escapement = 0;
    uint8 underline = 0;
    std::string name = "Geneva";

    // What the font has of its own, and so does not inherit.
    bool hasName = false;
    bool hasSize = false;
    bool hasColor = false;
};

// The fonts of a workbook.
class TExcelFontsTable {
public:
    int32 CountItems() const { return int32(fFonts.size()); }

    // By position in the table; outside it they describe the default font. Sizes are whole points.
    const std::string& TextFontName(int32 position) const { return Font(position).name; }
    float TextSize(int32 position) const;
    int32 TextFace(int32 position) const { return Font(position).Face(); }
    rgb_color TextColor(int32 position) const;

    // Import. A position outside the table adds nothing to the style.
    void ReadFont(TBiffReader& reader);
    void AddFontData(int32 position, TTranslatorStyle& style) const;

    // Export: gives every style a font, once. A style that is not among them has font 0.
    void AddFontsFromStyles(const TTranslatorStylesTable& styles);
    uint16 StyleIndexToFontIndex(int32 styleIndex) const;

    // Completes the style's font with the name, size and colour of its parent's font.
    void UpdateStyleInheritance(const TTranslatorStyle& style, int32 parentFontIndex);

    void WriteRecords(TBiffWriter& writer) const;

private:
    // Name, face, size, red, green and blue.
    using Appearance = std::tuple<std::string, int32, float, uint8, uint8, uint8>;

    const TFontInfo& Font(int32 position) const;
    int32 AddFont(TFontInfo font);
    std::optional<int32> FindStyleFont(const TTranslatorStyle& style) const;

    TFontInfo fDefaultFont;
    std::vector<TFontInfo> fFonts;
    std::map<Appearance, int32> fPositions;
    std::vector<uint16> fStyleFonts;
};
