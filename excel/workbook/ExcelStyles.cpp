/*
 * Reads, converts and writes the named styles of a workbook, each tied to a cell format by its XF
 * index. On import, ReadStyle collects the records, and AddNamedStyles then builds document styles
 * from them with the help of the XF table. On export, CreateExcelStyles drives the whole
 * conversion: it fills the font, number format and XF tables in that order, adds the STYLE entries
 * and sorts them for WriteRecords.
 */
#include "excel/workbook/ExcelStyles.h"

#include "excel/biff/BiffReader.h"
#include "excel/biff/BiffWriter.h"
#include "excel/biff/Text.h"
#include "excel/workbook/BuiltInStyles.h"
#include "excel/workbook/StyleOrder.h"
#include "excel/workbook/WorkBookGlobals.h"

#include <algorithm>

namespace {

// The first field of a STYLE record.
constexpr uint16 kBuiltInFlag = 0x8000;
constexpr uint16 kXFMask = 0x0FFF;

// Built-in names are left out because CreateDefaultExcelStyles supplies the built-in entries
// itself.
bool IsUserStyle(const TTranslatorStyle& style)
{
    std::string_view name;
    return style.GetStyleName(name) && !IsBuiltInStyleName(name);
}

}  // namespace

std::string TStylesTable::TStyleInfo::Name() const
{
    return builtIn ? GetBuiltInName(id, level) : name;
}

void TStylesTable::TStyleInfo::WriteRecord(TBiffWriter& writer) const
{
    // The XF index and the flag share one word: a built-in style with XF 16 is written as 0x8010.
    // ReadStyle takes the word apart with the same two constants.
    writer.BeginRecord(kStyleRecord).WriteShort((xfIndex & kXFMask) | (builtIn ? kBuiltInFlag : 0));
    if (builtIn)
        writer.WriteChar(id).WriteChar(level);
    else
        writer.WriteByteCountedText(name);
    writer.EndRecord();
}

std::string TStylesTable::GetStyleName(int32 index) const
{
    const TStyleInfo* style = ItemAt(fStyles, index);
    return style ? style->Name() : std::string();
}

std::string TStylesTable::GetStyleNameFromXFIndex(int32 xfIndex) const
{
    const auto found = fFirstByXF.find(xfIndex);
    return found == fFirstByXF.end() ? std::string() : GetStyleName(found->second);
}

void TStylesTable::ReadStyle(TBiffReader& reader)
{
    const uint16 word = reader.ReadShort();
    TStyleInfo style = {.xfIndex = uint16(word & kXFMask), .builtIn = (word & kBuiltInFlag) != 0};
    if (style.builtIn) {
        style.id = reader.ReadChar();
        style.level = reader.ReadChar();
        // The XF table compares cell formats with this one when they have no other named style. It
        // stays 0 if no Normal is read, as on export, where Normal is the first XF.
        if (style.id == kNormalStyle)
            fNormalXFIndex = style.xfIndex;
    } else {
        style.name = CutName(reader.ReadCountedText());
    }
    // The size before the append is the position of the new style. emplace keeps the first style
    // where several name the same XF.
    fFirstByXF.emplace(style.xfIndex, int32(fStyles.size()));
    fStyles.push_back(std::move(style));
}

void TStylesTable::AddNamedStyles(TTranslatorStylesTable& styles, TWorkBookGlobals& globals) const
{
    for (int32 index = 0; index < std::ssize(fStyles); index++) {
        // A built-in style that is unknown has no name to give the document, so it is passed over.
        if (GetStyleName(index).empty())
            continue;
        auto style = std::make_unique<TTranslatorStyle>();
        AddStyleData(index, *style, globals);
        styles.AddStyle(std::move(style));
    }
}

void TStylesTable::AddStyleData(int32 index, TTranslatorStyle& style, TWorkBookGlobals& globals) const
{
    style.SetStyleType(kCellStyle);
    globals.XFTable().AddXFDataToStyle(fStyles[index].xfIndex, style);
    style.SetStyleName(GetStyleName(index));
}

void TStylesTable::CreateExcelStyles(const TTranslatorStylesTable& styles, TWorkBookGlobals& globals)
{
    // The order matters: making an XF looks up the font and number format of its style, and a
    // STYLE entry in turn stores the finished XF index.
    CreateDefaultExcelStyles();
    globals.FontsTable().AddFontsFromStyles(styles);
    globals.FormatsTable().AddFormatsFromStyles(styles);
    globals.XFTable().AddXFsFromStyles(styles);

    TStyleOrder order(styles);
    for (int32 index = 0; index < styles.CountItems(); index++)
        order.Visit(index, IsUserStyle,
                    [&](const TTranslatorStyle& style) { CreateExcelStyle(style, globals); });
    // Built-in styles are sorted by the name that their id and level give, the others by their
    // stored name; equal names keep their order. Sorting moves entries, so it belongs to export,
    // where fFirstByXF holds no positions.
    std::ranges::stable_sort(fStyles, {}, &TStyleInfo::Name);
}

void TStylesTable::CreateDefaultExcelStyles()
{
    // The entries rely on the defaults of TStyleInfo for the rest: builtIn is true and level is
    // -1.
    for (const BuiltInStyle id :
         {kCommaStyle, kWholeCommaStyle, kCurrencyStyle, kWholeCurrencyStyle, kNormalStyle, kPercentStyle})
        fStyles.push_back({.xfIndex = uint16(GetBuiltInXFIndex(id).value_or(0)), .id = int8(id)});
}

void TStylesTable::CreateExcelStyle(const TTranslatorStyle& style, TWorkBookGlobals& globals)
{
    std::string_view name;
    style.GetStyleName(name);
    fStyles.push_back({.xfIndex = globals.XFTable().StyleIndexToXFIndex(style.Index()),
                       .builtIn = false,
                       .name = std::string(CutName(name))});
}

status_t TStylesTable::WriteRecords(TBiffWriter& writer) const
{
    for (const TStyleInfo& style : fStyles)
        style.WriteRecord(writer);
    return writer.Error();
}
