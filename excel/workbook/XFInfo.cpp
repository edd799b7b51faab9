#include "excel/workbook/XFInfo.h"

#include "excel/biff/BiffReader.h"
#include "excel/biff/BiffWriter.h"
#include "excel/workbook/Palette.h"
#include "kit/style/TranslatorStyle.h"

namespace {

// Some bits of one of the record's words.
struct BitField {
    int32 first;
    int32 count;

    constexpr uint16 Get(uint32 word) const { return word >> first & ((1U << count) - 1); }
    constexpr uint16 Put(uint32 value) const { return (value & ((1U << count) - 1)) << first; }
};

// The type word.
constexpr BitField kLocked = {0, 1};
constexpr BitField kIsStyle = {2, 1};
constexpr BitField kParent = {4, 12};

// The alignment word. BIFF8 has the groups in the word after it.
constexpr BitField kHorizontal = {0, 3};
constexpr BitField kWrap = {3, 1};
constexpr BitField kVertical = {4, 3};
constexpr BitField kGroups = {10, 6};

// A word with two colours: those of the fill, of the left and right border, or of the top and bottom one.
constexpr BitField kFirstColor = {0, 7};
constexpr BitField kSecondColor = {7, 7};

// BIFF5.
constexpr BitField kBiff5Background = {7, 6};
constexpr uint16 kBiff5FillMark = 0x2000;
constexpr BitField kBiff5Pattern = {0, 6};
constexpr BitField kBiff5TopLine = {0, 3};
constexpr BitField kBiff5LeftLine = {3, 3};
constexpr BitField kBiff5RightLine = {6, 3};
constexpr BitField kBiff5BottomLine = {6, 3};
constexpr BitField kBiff5TopOrBottomColor = {9, 7};

// BIFF8.
constexpr BitField kBiff8LeftLine = {0, 4};
constexpr BitField kBiff8RightLine = {4, 4};
constexpr BitField kBiff8TopLine = {8, 4};
constexpr BitField kBiff8BottomLine = {12, 4};
constexpr BitField kBiff8Pattern = {26, 6};

constexpr uint8 kThinLine = 1;

TXFInfo::Border MakeBorder(uint16 line, uint16 color)
{
    return {uint8(line), uint8(color)};
}

uint8 ColorIndex(rgb_color color)
{
    return FindColorIndex(color) + kFirstPaletteIndex;
}

uint8 HorizontalCode(int32 alignment)
{
    switch (alignment) {
    case kAlignJustify: return TXFInfo::kJustify;
    case kAlignFill: return TXFInfo::kFill;
    default: return kHorizontal.Get(alignment);
    }
}

uint8 VerticalCode(int32 alignment)
{
    switch (alignment) {
    case kAlignMiddle: return TXFInfo::kMiddle;
    case kAlignDefault:
    case kAlignBottom: return TXFInfo::kBottom;
    case kAlignJustifyVertically: return TXFInfo::kJustifyVertically;
    default: return TXFInfo::kTop;
    }
}

}  // namespace

TXFInfo::TXFInfo(TBiffReader& reader) : fontIndex(reader.ReadShort()), formatIndex(reader.ReadShort())
{
    const uint16 type = reader.ReadShort();
    locked = kLocked.Get(type);
    isCellFormat = !kIsStyle.Get(type);
    parentIndex = kParent.Get(type);

    const uint16 alignment = reader.ReadShort();
    horizontal = kHorizontal.Get(alignment);
    wrap = kWrap.Get(alignment);
    vertical = kVertical.Get(alignment);

    groups = kGroups.Get(reader.IsBiff8() ? reader.ReadShort() : alignment);
    if (reader.IsBiff8())
        ReadBiff8Appearance(reader);
    else
        ReadBiff5Appearance(reader);
}

void TXFInfo::ReadBiff5Appearance(TBiffReader& reader)
{
    const uint16 fillColors = reader.ReadShort();
    const uint16 bottom = reader.ReadShort();
    const uint16 top = reader.ReadShort();
    const uint16 sideColors = reader.ReadShort();

    fill = {uint8(kFirstColor.Get(fillColors)), uint8(kBiff5Background.Get(fillColors)),
            uint8(kBiff5Pattern.Get(bottom))};
    borders[kLeftBorder] = MakeBorder(kBiff5LeftLine.Get(top), kFirstColor.Get(sideColors));
    borders[kTopBorder] = MakeBorder(kBiff5TopLine.Get(top), kBiff5TopOrBottomColor.Get(top));
    borders[kRightBorder] = MakeBorder(kBiff5RightLine.Get(top), kSecondColor.Get(sideColors));
    borders[kBottomBorder] = MakeBorder(kBiff5BottomLine.Get(bottom), kBiff5TopOrBottomColor.Get(bottom));
}

void TXFInfo::ReadBiff8Appearance(TBiffReader& reader)
{
    const uint16 lines = reader.ReadShort();
    const uint16 sideColors = reader.ReadShort();
    const uint32 topAndBottom = reader.ReadLong();
    const uint16 fillColors = reader.ReadShort();

    fill = {uint8(kFirstColor.Get(fillColors)), uint8(kSecondColor.Get(fillColors)),
            uint8(kBiff8Pattern.Get(topAndBottom))};
    borders[kLeftBorder] = MakeBorder(kBiff8LeftLine.Get(lines), kFirstColor.Get(sideColors));
    borders[kTopBorder] = MakeBorder(kBiff8TopLine.Get(lines), kFirstColor.Get(topAndBottom));
    borders[kRightBorder] = MakeBorder(kBiff8RightLine.Get(lines), kSecondColor.Get(sideColors));
    borders[kBottomBorder] = MakeBorder(kBiff8BottomLine.Get(lines), kSecondColor.Get(topAndBottom));
}

TXFInfo::TXFInfo(const TTranslatorStyle& style, uint16 font, uint16 format, const TXFInfo* parent,
                 uint16 parentXF)
    : fontIndex(font),
      formatIndex(format),
      parentIndex(parent ? parentXF : kNoParent),
      isCellFormat(parent != nullptr)
{
    const TXFInfo compared = parent ? *parent : TXFInfo();
    uint8 differing =
        TakeAlignment(style, compared) | TakeFill(style, compared) | TakeBorders(style, compared);
    if (formatIndex != compared.formatIndex)
        differing |= kNumberFormatGroup;
    if (fontIndex != compared.fontIndex)
        differing |= kFontGroup;
    groups = isCellFormat ? differing : 0;
}

// The three Take functions answer with their group if the style departs from the parent in it.
uint8 TXFInfo::TakeAlignment(const TTranslatorStyle& style, const TXFInfo& parent)
{
    bool differs = style.GetCellWrap(wrap) && wrap != parent.wrap;
    if (int32 alignment = 0; style.GetTextAlignment(alignment, true)) {
        horizontal = HorizontalCode(alignment);
        differs |= horizontal != parent.horizontal;
    }
    if (int32 alignment = 0; style.GetTextAlignment(alignment, false)) {
        vertical = VerticalCode(alignment);
        differs |= vertical != parent.vertical;
    }
    return differs ? kAlignmentGroup : 0;
}

uint8 TXFInfo::TakeFill(const TTranslatorStyle& style, const TXFInfo& parent)
{
    rgb_color high;
    rgb_color low;
    if (pattern shading; style.GetFillColor(high, low, shading))
        fill = {ColorIndex(high), ColorIndex(low), uint8(FindPatternIndex(shading) + 1)};
    return parent.isDefault || fill != parent.fill ? kPatternGroup : 0;
}

uint8 TXFInfo::TakeBorders(const TTranslatorStyle& style, const TXFInfo& parent)
{
    bool differs = false;
    for (int32 side = 0; side < kBorderSides; side++) {
        rgb_color high;
        rgb_color low;
        if (pattern shading; style.GetBorderColor(side, high, low, shading)) {
            borders[side] = {kThinLine, ColorIndex(high)};
            differs |= borders[side].color != parent.borders[side].color;
        }
    }
    return differs ? kBorderGroup : 0;
}

TXFInfo::Words TXFInfo::ToWords() const
{
    // Other programs take the mark for the top bit of the background: with it the default background
    // is 65, the colour of the window, and a palette colour would lie beyond the palette.
    const uint16 fillMark = fill.background == Fill().background ? kBiff5FillMark : 0;
    const auto& [left, top, right, bottom] = borders;
    return {
        fontIndex,
        formatIndex,
        uint16(kLocked.Put(locked) | kIsStyle.Put(!isCellFormat) | kParent.Put(parentIndex)),
        uint16(kHorizontal.Put(horizontal) | kWrap.Put(wrap && isCellFormat) | kVertical.Put(vertical)
               | kGroups.Put(groups)),
        uint16(kFirstColor.Put(fill.foreground) | kBiff5Background.Put(fill.background) | fillMark),
        uint16(kBiff5Pattern.Put(fill.pattern) | kBiff5BottomLine.Put(bottom.line)
               | kBiff5TopOrBottomColor.Put(bottom.color)),
        uint16(kBiff5TopLine.Put(top.line) | kBiff5LeftLine.Put(left.line) | kBiff5RightLine.Put(right.line)
               | kBiff5TopOrBottomColor.Put(top.color)),
        uint16(kFirstColor.Put(left.color) | kSecondColor.Put(right.color)),
    };
}

void TXFInfo::WriteRecord(TBiffWriter& writer) const
{
    writer.BeginRecord(kXFRecord);
    for (const uint16 word : ToWords())
        writer.WriteShort(word);
    writer.EndRecord();
}
