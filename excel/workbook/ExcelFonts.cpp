/*
 * Turns FONT records into style attributes on import and styles into FONT records on export, with
 * TFontInfo as the form in between. On import, ReadFont fills the table in record order and
 * AddFontData copies an entry into a style. On export, AddFontsFromStyles comes first, since it
 * fills the table and gives each style its font index; a style whose look matches a font already
 * there shares it. UpdateStyleInheritance then fills in what those fonts lack, and WriteRecords
 * comes last.
 */
#include "excel/workbook/ExcelFonts.h"

#include "excel/biff/BiffReader.h"
#include "excel/biff/BiffWriter.h"
#include "excel/biff/Text.h"
#include "excel/workbook/Palette.h"
#include "kit/doc/ItemAt.h"
#include "kit/style/TranslatorStylesTable.h"
#include "platform/support/Diagnostics.h"

#include <cmath>

namespace {

constexpr uint16 kBoldAttribute = 0x0001;
constexpr uint16 kItalicAttribute = 0x0002;
constexpr uint16 kStrikeoutAttribute = 0x0008;
constexpr uint16 kBoldWeight = 700;
constexpr uint16 kSuperscript = 1;
constexpr uint16 kSubscript = 2;
constexpr uint8 kSingleUnderline = 1;
constexpr uint8 kDoubleUnderline = 2;

// What a style says about its font, with the defaults for what it does not say.
struct StyleFont {
    explicit StyleFont(const TTranslatorStyle& style)
    {
        constexpr float kDefaultSize = 10;

        std::string fullName;
        std::string styleName;
        hasName = style.GetTextFont(fullName, styleName);
        name = CutName(fullName);

        hasSize = style.GetTextSize(size);
        // A NaN has no place in an ordering, so as part of an Appearance key it would break the
        // map. hasSize stays true for it.
        if (!hasSize || std::isnan(size))
            size = kDefaultSize;

        int32 mask = 0;
        style.GetTextFace(face, mask);

        rgb_color low;
        pattern fill;
        hasColor = style.GetTextColor(color, low, fill);
    }

    std::string name;
    float size = 0;
    int32 face = 0;
    rgb_color color;
    bool hasName = false;
    bool hasSize = false;
    bool hasColor = false;
};

// `to` if `bits` has `from`.
int32 MapBit(int32 bits, int32 from, int32 to)
{
    // Other bits are ignored, so an underline of 0x21 still maps to a single underline.
    return bits & from ? to : 0;
}

}  // namespace

// Members are initialised in the order of their declaration, which is the order of the fields in
// the record. Moving one in the struct would make the reads take the wrong fields.
TFontInfo::TFontInfo(TBiffReader& reader)
    : height(reader.ReadShort()),
      attributes(reader.ReadShort()),
      colorIndex(reader.ReadShort()),
      weight(reader.ReadShort()),
      escapement(reader.ReadShort()),
      underline(reader.ReadChar()),
      hasName(true),
      hasSize(true),
      hasColor(true)
{
    reader.ReadChar();  // family
    reader.ReadChar();  // character set
    reader.ReadChar();  // reserved
    // The length is an unsigned byte; the cast keeps 200 from becoming -56 where char is signed.
    name = reader.ReadText(uint8(reader.ReadChar()));
}

TFontInfo::TFontInfo(const TTranslatorStyle& style)
{
    const StyleFont font(style);
    TRACE("StyleFont: %s\n", font.name.c_str());
    name = font.name;
    // Fractions of a point are dropped first: 10.5 becomes 10 points, or 200 twips.
    height = ToField(std::trunc(font.size) * kTwipsPerPoint);
    attributes = MapBit(font.face, kItalicFace, kItalicAttribute)
                 | MapBit(font.face, kStrikeoutFace, kStrikeoutAttribute);
    weight = font.face & kBoldFace ? kBoldWeight : kNormalWeight;
    escapement =
        MapBit(font.face, kSubscriptFace, kSubscript) | MapBit(font.face, kSuperscriptFace, kSuperscript);
    underline = MapBit(font.face, kUnderlineFace, kSingleUnderline)
                | MapBit(font.face, kDoubleUnderlineFace, kDoubleUnderline);

    const int32 entry = FindColorIndex(font.color);
    colorIndex = entry < kFirstPaletteIndex ? entry : entry + kFirstPaletteIndex;

    // The values above may be defaults. These flags tell which ones the style gave itself, so that
    // UpdateStyleInheritance replaces only the others.
    hasName = font.hasName;
    hasSize = font.hasSize;
    hasColor = font.hasColor;
}

void TFontInfo::WriteRecord(TBiffWriter& writer) const
{
    writer.BeginRecord(kFontRecord).WriteShorts({height, attributes, colorIndex, weight, escapement});
    // The family, the character set and a reserved byte follow the underline. Some readers take the
    // text in a font's character set rather than the workbook's code page, so the two agree.
    constexpr uint8 kMacintoshCharacterSet = 77;
    writer.WriteChar(underline).WriteChar(0).WriteChar(kMacintoshCharacterSet).WriteChar(0);
    writer.WriteByteCountedText(name).EndRecord();
}

int32 TFontInfo::Face() const
{
    // Any weight other than 400 counts as bold, not just 700.
    const int32 face = (weight == kNormalWeight ? 0 : kBoldFace)
                       | MapBit(escapement, kSubscript, kSubscriptFace)
                       | MapBit(escapement, kSuperscript, kSuperscriptFace)
                       | MapBit(underline, kSingleUnderline, kUnderlineFace)
                       | MapBit(underline, kDoubleUnderline, kDoubleUnderlineFace)
                       | MapBit(attributes, kItalicAttribute, kItalicFace)
                       | MapBit(attributes, kStrikeoutAttribute, kStrikeoutFace);
    return face == 0 ? kPlainFace : face;
}

const TFontInfo& TExcelFontsTable::Font(int32 position) const
{
    // The reference returned may point into the vector, so it holds only until the next font is
    // added.
    const TFontInfo* font = ItemAt(fFonts, position);
    return font ? *font : fDefaultFont;
}

float TExcelFontsTable::TextSize(int32 position) const
{
    // The int32 drops any fraction: 250 twips give 12 points.
    const int32 points = Font(position).height / kTwipsPerPoint;
    return points;
}

rgb_color TExcelFontsTable::TextColor(int32 position) const
{
    return IndexToColor(Font(position).colorIndex);
}

void TExcelFontsTable::ReadFont(TBiffReader& reader)
{
    fFonts.emplace_back(reader);
}

void TExcelFontsTable::AddFontData(int32 position, TTranslatorStyle& style) const
{
    // Without this check Font would supply the default font, and the style would be overwritten
    // with it.
    if (!ItemAt(fFonts, position))
        return;
    style.SetTextFont(TextFontName(position), "");
    style.SetTextFace(TextFace(position), true);
    style.SetTextSize(TextSize(position));
    style.SetTextColor(TextColor(position), TextColor(position), B_SOLID_HIGH);
}

void TExcelFontsTable::AddFontsFromStyles(const TTranslatorStylesTable& styles)
{
    // Every workbook begins with the default font in its four faces, and once more plain.
    for (const int32 attributes :
         {0, +kBoldAttribute, +kItalicAttribute, kBoldAttribute | kItalicAttribute, 0}) {
        TFontInfo font;
        font.attributes = attributes;
        // Face takes bold from the weight and ignores the attribute bit. Without the weight, the
        // bold defaults would get the same keys as the plain and italic ones.
        if (attributes & kBoldAttribute)
            font.weight = kBoldWeight;
        AddFont(std::move(font));
    }
    for (int32 index = 0; index < styles.CountItems(); index++) {
        const std::optional<int32> known = FindStyleFont(*styles[index]);
        // The first font added for a style lands at position 5, after the five defaults, and so
        // has index 6.
        fStyleFonts.push_back(FontPositionToIndex(known ? *known : AddFont(TFontInfo(*styles[index]))));
    }
}

int32 TExcelFontsTable::AddFont(TFontInfo font)
{
    const int32 position = CountItems();
    fFonts.push_back(std::move(font));
    const rgb_color color = TextColor(position);
    // The key is read back from the stored font, so it holds whole points and the palette's
    // colour. An equal key already in the map stays: the fifth default font is plain like the
    // first, and lookups still give position 0.
    fPositions.emplace(Appearance(TextFontName(position), TextFace(position), TextSize(position), color.red,
                                  color.green, color.blue),
                       position);
    return position;
}

std::optional<int32> TExcelFontsTable::FindStyleFont(const TTranslatorStyle& style) const
{
    const StyleFont font(style);
    const auto found =
        fPositions.find({font.name, font.face, font.size, font.color.red, font.color.green, font.color.blue});
    return found == fPositions.end() ? std::nullopt : std::optional(found->second);
}

uint16 TExcelFontsTable::StyleIndexToFontIndex(int32 styleIndex) const
{
    return ValueAt(fStyleFonts, styleIndex);
}

// Values are copied from the parent's font as it is now, so a parent must be completed before its
// children. The map keeps the keys from before, so no font should be looked up by appearance
// afterwards.
void TExcelFontsTable::UpdateStyleInheritance(const TTranslatorStyle& style, int32 parentFontIndex)
{
    const int32 fontIndex = StyleIndexToFontIndex(style.Index());
    if (fontIndex == parentFontIndex)
        return;

    // The default fonts have nothing of their own, even where the style asks for just such a font.
    const StyleFont own(style);
    TFontInfo& font = fFonts[FontIndexToPosition(fontIndex)];
    const TFontInfo& parent = Font(FontIndexToPosition(parentFontIndex));
    if (!own.hasName && !font.hasName) {
        font.name = parent.name;
        font.hasName = true;
    }
    if (!own.hasSize && !font.hasSize && parent.hasSize) {
        font.height = parent.height;
        font.hasSize = true;
    }
    if (!own.hasColor && !font.hasColor && parent.hasColor) {
        font.colorIndex = parent.colorIndex;
        font.hasColor = true;
    }
}

void TExcelFontsTable::WriteRecords(TBiffWriter& writer) const
{
    // The indexes given to styles follow from positions, so the records must keep the table's
    // order, duplicates included.
    for (const TFontInfo& font : fFonts)
        font.WriteRecord(writer);
}
