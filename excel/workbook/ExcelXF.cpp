/*
 * Converts between XF records and the styles of a document. On import, ReadXF collects the
 * records, and AddXFDataToStyle adds to a style what its XF says beyond the named style it
 * applies. On export, AddXFsFromStyles lays down a fixed set of default formats, then handles
 * styles with a name before those without, since the latter refer to the formats of the former.
 * The result is fStyleXFs, which maps a style index to an XF index. Fonts and number formats must
 * have been assigned by then, and positions in fXFs are the indexes that the rest of the workbook
 * uses.
 */
#include "excel/workbook/ExcelXF.h"

#include "excel/workbook/Palette.h"
#include "excel/workbook/StyleOrder.h"
#include "excel/workbook/WorkBookGlobals.h"

namespace {

// In a style format the flags mark the groups that the style leaves alone.
constexpr uint8 kAllGroups = 0x3F;
// All flags but the font's are set, so a style with this mask governs the font and leaves the
// other groups alone.
constexpr uint8 kOnlyFont = kAllGroups & ~kFontGroup;
constexpr uint8 kOnlyNumberFormat = kAllGroups & ~kNumberFormatGroup;

// The formats that begin every written workbook: Normal, the outline levels, the default cell format and the
// other built-in styles.
constexpr struct {
    // A row stands for this many equal formats in a run. The first four rows make 1 + 2 + 2 + 10 =
    // 15 formats, at 0 to 14, so the fifth lands on kDefaultCellXF and the last five on 16 to 20.
    // Changing a count shifts everything after it.
    int32 count;
    uint16 font;
    // An index into the number formats; 41 to 44 are among those that a written workbook spells
    // out, while 9 is the built-in "0%".
    uint16 format;
    uint8 groups;
} kDefaultXFs[] = {
    {1, 0, 0, 0},
    {2, 1, 0, kOnlyFont},
    {2, 2, 0, kOnlyFont},
    {10, 0, 0, kOnlyFont},
    {1, 0, 0, 0},
    {1, 5, 43, kOnlyNumberFormat},
    {1, 5, 41, kOnlyNumberFormat},
    {1, 5, 44, kOnlyNumberFormat},
    {1, 5, 42, kOnlyNumberFormat},
    {1, 5, 9, kOnlyNumberFormat},
};

// A pattern whose rows alternate between two values.
constexpr pattern Rows(uint8 even, uint8 odd)
{
    // Rows(0xFF, 0) gives 0xFF, 0, 0xFF, 0 and so on for eight bytes; two equal arguments give
    // eight equal rows.
    return {{even, odd, even, odd, even, odd, even, odd}};
}

// Indexed by line style minus 1.
constexpr struct {
    float size;
    pattern horizontal;
    pattern vertical;
} kLineStyles[] = {
    {1, B_SOLID_HIGH, B_SOLID_HIGH},                                   // thin
    {2, B_SOLID_HIGH, B_SOLID_HIGH},                                   // medium
    {1, Rows(0xF8, 0xF8), {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0}}},  // dashed
    {1, Rows(0xCC, 0xCC), {{0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0}}},     // dotted
    {3, B_SOLID_HIGH, B_SOLID_HIGH},                                   // thick
    {3, Rows(0xFF, 0), Rows(0xAA, 0xAA)},                              // double
    {1, B_MIXED_COLORS, B_MIXED_COLORS},                               // hair
};

void AddBorderToStyle(TTranslatorStyle& style, BorderSide side, TXFInfo::Border border)
{
    // Line style 0 means no border, so the side is left as it is.
    if (border.line == 0)
        return;
    pattern dashes = B_SOLID_HIGH;
    // Line styles 1 to 7 have an entry: 6, the double line, is element 5 with size 3. A higher
    // number sets no size, but still gets its color and a solid line.
    if (border.line <= std::size(kLineStyles)) {
        const auto& line = kLineStyles[border.line - 1];
        style.SetBorderSize(side, line.size);
        dashes = side == kTopBorder || side == kBottomBorder ? line.horizontal : line.vertical;
    }
    style.SetBorderColor(side, IndexToColor(border.color), kOpaqueWhite, dashes);
}

void AddAlignmentToStyle(TTranslatorStyle& style, const TXFInfo& xf, const TXFInfo* parent)
{
    // The last argument selects the direction, true for horizontal and false for vertical. A value
    // beyond the known range falls back to the default horizontally and to the bottom vertically.
    style.SetTextAlignment(xf.horizontal <= TXFInfo::kRight ? xf.horizontal : +kAlignDefault, true);
    // The vertical value is used as an offset from kAlignTop, so the alignment constants must keep
    // the order of the file's values.
    style.SetTextAlignment(
        xf.vertical <= TXFInfo::kJustifyVertically ? kAlignTop + xf.vertical : kAlignBottom, false);
    // Wrapping is set just where it differs from the named style, so that the cell otherwise goes
    // on following that style.
    if (!parent || xf.wrap != parent->wrap)
        style.SetCellWrap(xf.wrap);
}

std::string_view StyleName(const TTranslatorStyle& style)
{
    std::string_view name;
    style.GetStyleName(name);
    return name;
}

// The style that becomes Normal in a document that has none of that name.
const TTranslatorStyle* StandInForNormal(const TTranslatorStylesTable& styles)
{
    // Searches from the end, so the last of several styles with the same name is taken.
    const auto last = [&](std::string_view name) -> const TTranslatorStyle* {
        for (int32 index = styles.CountItems() - 1; index >= 0; index--) {
            if (StyleName(*styles[index]) == name)
                return styles[index];
        }
        return nullptr;
    };
    if (last("Normal"))
        return nullptr;
    // "SS Default" takes precedence over "Default". With neither, the result is null and the
    // Normal among the default formats stays as it is.
    const TTranslatorStyle* style = last("SS Default");
    return style ? style : last("Default");
}

}  // namespace

int32 TExcelXFTable::FontIndex(int32 xfIndex) const
{
    const TXFInfo* xf = ItemAt(fXFs, xfIndex);
    // BIFF skips 4 when it numbers fonts, so the stored number has to be turned into a position
    // first.
    return xf ? FontIndexToPosition(xf->fontIndex) : 0;
}

int32 TExcelXFTable::FormatIndex(int32 xfIndex) const
{
    const TXFInfo* xf = ItemAt(fXFs, xfIndex);
    return xf ? xf->formatIndex : 0;
}

void TExcelXFTable::ReadXF(TBiffReader& reader)
{
    fXFs.emplace_back(reader);
    // Keeps fXFStyles as long as fXFs, so that one XF index serves both.
    fXFStyles.push_back(nullptr);
}

TTranslatorStyle* TExcelXFTable::GetXFStylePtr(int32 xfIndex) const
{
    // ItemAt gives the address of the element, so this tests the range and not whether a style has
    // been stored.
    return ItemAt(fXFStyles, xfIndex) ? fXFStyles[xfIndex] : nullptr;
}

void TExcelXFTable::SetXFStylePtr(int32 xfIndex, TTranslatorStyle* style)
{
    if (ItemAt(fXFStyles, xfIndex))
        fXFStyles[xfIndex] = style;
}

void TExcelXFTable::AddXFDataToStyle(int32 xfIndex, TTranslatorStyle& style) const
{
    const TXFInfo* xf = ItemAt(fXFs, xfIndex);
    if (!xf)
        return;
    // A null parent means that there is no named style to inherit from but Normal; the comparisons
    // below then let the cell's own values through.
    const TXFInfo* parent = ApplyParentStyle(*xf, style);

    if (xf->Applies(kFontGroup) && (!parent || xf->fontIndex != parent->fontIndex))
        fGlobals.FontsTable().AddFontData(FontIndex(xfIndex), style);

    // A date format always goes with the cell: its value has been made a date, and nothing else says so.
    // For the same reason a plain number must not be left to the date format of its named style. And
    // other programs show a cell format's own number format even where its flag leaves the number format
    // to the named style, as workbooks have it for percentages.
    const TExcelFormatsTable& formats = fGlobals.FormatsTable();
    // Without a parent, an unflagged number format is measured against Normal. A cell with format
    // 9 and no flag, under a Normal with format 0, thus still gets "0%".
    const TXFInfo* inherited = parent ? parent : ItemAt(fXFs, fGlobals.StylesTable().GetNormalStyleXFIndex());
    const bool ownFormat = xf->Applies(kNumberFormatGroup)
                               ? !parent || xf->formatIndex != parent->formatIndex
                               : inherited && xf->formatIndex != inherited->formatIndex;
    // If cell and named style both have date format 14, ownFormat is false, yet the format is set
    // because it is a date.
    if (ownFormat || formats.IsDateFormat(xf->formatIndex)
        || (parent && formats.IsDateFormat(parent->formatIndex)))
        formats.AddFormatData(xf->formatIndex, style);

    if (!parent || xf->locked != parent->locked)
        style.SetCellLock(xf->locked);
    if (xf->Applies(kAlignmentGroup))
        AddAlignmentToStyle(style, *xf, parent);
    // Pattern 0 means no fill, so the patterns proper start at 1 and are passed on counted from 0.
    if (xf->Applies(kPatternGroup) && xf->fill.pattern != 0) {
        style.SetFillColor(IndexToColor(xf->fill.foreground), IndexToColor(xf->fill.background),
                           IndexToPattern(xf->fill.pattern - 1));
    }
    if (xf->Applies(kBorderGroup)) {
        for (const BorderSide side : {kTopBorder, kLeftBorder, kBottomBorder, kRightBorder})
            AddBorderToStyle(style, side, xf->borders[side]);
    }
}

// Makes the style apply the named style of a cell format, and gives that one's format. Normal is implied.
const TXFInfo* TExcelXFTable::ApplyParentStyle(const TXFInfo& xf, TTranslatorStyle& style) const
{
    // A format that is itself a style, has no parent or points outside the table inherits nothing.
    const TXFInfo* parent = ItemAt(fXFs, xf.parentIndex);
    if (!xf.isCellFormat || xf.parentIndex == TXFInfo::kNoParent || !parent)
        return nullptr;
    const std::string name = fGlobals.StylesTable().GetStyleNameFromXFIndex(xf.parentIndex);
    // A parent that no STYLE record names cannot be applied by name. Returning null here makes the
    // caller set the cell's values directly instead of relying on inheritance.
    if (name.empty() || FindBuiltInStyle(name) == kNormalStyle)
        return nullptr;
    style.SetApplyStyleName(name);
    return parent;
}

void TExcelXFTable::CreateDefaultExcelXFs()
{
    for (const auto& [count, font, format, groups] : kDefaultXFs) {
        TXFInfo xf;
        xf.fontIndex = font;
        xf.formatIndex = format;
        xf.groups = groups;
        xf.isDefault = true;
        // Tested once a row, before its copies are appended, so a row must begin exactly at 15.
        // That row becomes a cell format whose parent is XF 0, Normal.
        if (CountItems() == kDefaultCellXF) {
            xf.isCellFormat = true;
            xf.parentIndex = 0;
        }
        for (int32 copy = 0; copy < count; copy++)
            Append(xf);
    }
}

int32 TExcelXFTable::Append(const TXFInfo& xf)
{
    // Named styles stay out of this map, so a cell is not given a style's format just because the
    // two look alike. The count before the append is the new position.
    if (xf.isCellFormat)
        fCellFormats.emplace(xf.ToWords(), CountItems());
    fXFs.push_back(xf);
    return CountItems() - 1;
}

void TExcelXFTable::AddXFsFromStyles(const TTranslatorStylesTable& styles)
{
    // Starting from 0 makes a style that has not been handled yet refer to Normal.
    fStyleXFs.assign(styles.CountItems(), 0);
    CreateDefaultExcelXFs();

    TStyleOrder order(styles);
    const auto addAll = [&](bool named) {
        for (int32 index = 0; index < styles.CountItems(); index++) {
            if (styles[index]->HasStyleName() == named) {
                order.Visit(
                    index, [](const TTranslatorStyle&) { return true; },
                    [this](const TTranslatorStyle& style) { AddXFFromStyle(style); });
            }
        }
    };
    addAll(true);
    if (const TTranslatorStyle* style = StandInForNormal(styles))
        CopyStyleXFToBuiltinStyle(*style, kNormalStyle);
    addAll(false);
}

void TExcelXFTable::AddXFFromStyle(const TTranslatorStyle& style)
{
    // The reference stays valid while formats are appended, because that grows fXFs and not
    // fStyleXFs.
    uint16& xfIndex = fStyleXFs[style.Index()];
    const std::optional<BuiltInStyle> id = FindBuiltInStyle(StyleName(style));
    // A built-in style overwrites its reserved entry and keeps that index. If it has no reserved
    // entry, the copy reports false and the style is treated like the others.
    if (id && CopyStyleXFToBuiltinStyle(style, *id)) {
        xfIndex = GetBuiltInXFIndex(*id).value_or(0);
        return;
    }
    const TXFInfo xf = MakeXF(style);
    // Two unnamed styles with the same words share one XF: if the first was appended at 21, the
    // second gets 21 as well.
    const auto equal = fCellFormats.find(xf.ToWords());
    xfIndex = equal == fCellFormats.end() ? Append(xf) : equal->second;
}

bool TExcelXFTable::CopyStyleXFToBuiltinStyle(const TTranslatorStyle& style, BuiltInStyle id)
{
    const std::optional<int32> xfIndex = GetBuiltInXFIndex(id);
    if (xfIndex)
        fXFs[*xfIndex] = MakeXF(style);
    return xfIndex.has_value();
}

TXFInfo TExcelXFTable::MakeXF(const TTranslatorStyle& style)
{
    const uint16 font = fGlobals.FontsTable().StyleIndexToFontIndex(style.Index());
    const uint16 format = fGlobals.FormatsTable().StyleIndexToFormatIndex(style.Index());
    // A named style has no parent, so its format is made without comparing it to another.
    if (style.HasStyleName())
        return TXFInfo(style, font, format, nullptr, TXFInfo::kNoParent);

    int32 apply = 0;
    // A style that applies none, or has a negative index there, gets Normal as its parent.
    const uint16 parent = style.GetApplyStyleIndex(apply) && apply >= 0
                              ? StyleIndexToXFIndex(apply)
                              : fGlobals.StylesTable().GetNormalStyleXFIndex();
    fGlobals.FontsTable().UpdateStyleInheritance(style, fXFs[parent].fontIndex);
    return TXFInfo(style, font, format, &fXFs[parent], parent);
}

uint16 TExcelXFTable::StyleIndexToXFIndex(int32 styleIndex) const
{
    return ValueAt(fStyleXFs, styleIndex);
}

void TExcelXFTable::WriteRecords(TBiffWriter& writer) const
{
    // The order must be that of the table, since other records refer to an XF by its position.
    for (const TXFInfo& xf : fXFs)
        xf.WriteRecord(writer);
}
