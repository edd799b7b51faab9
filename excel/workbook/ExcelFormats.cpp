/*
 * Keeps the number formats of a workbook and translates between format indexes and format texts.
 * On import, FORMAT records fill the table, and a lookup by index tries it first, then the
 * built-in list, then "General". On export, AddFormatsFromStyles enters the spelled-out formats,
 * then finds or adds a format for one style after another; StyleIndexToFormatIndex and
 * WriteRecords depend on that having been done. fPositions leads from an index to a place in
 * fFormats, fIndexByText from a text to an index.
 */
#include "excel/workbook/ExcelFormats.h"

#include "excel/biff/BiffReader.h"
#include "excel/biff/BiffWriter.h"
#include "excel/biff/Text.h"
#include "kit/doc/ItemAt.h"
#include "kit/style/TranslatorStylesTable.h"
#include "platform/support/Diagnostics.h"

#include <algorithm>
#include <array>

namespace {

struct BuiltInFormat {
    int32 index;
    std::string_view text;
};

// The indexes jump from 22 to 37, so an entry's position is not its index: format 37 sits at
// position 23. Lookups therefore search the index field. "General" must stay first, because
// kGeneralFormat takes its text from element 0.
constexpr BuiltInFormat kBuiltInFormats[] = {
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {5, R"~("$"#,##0_);\("$"#,##0\))~"},
    {6, R"~("$"#,##0_);[Red]\("$"#,##0\))~"},
    {7, R"~("$"#,##0.00_);\("$"#,##0.00\))~"},
    {8, R"~("$"#,##0.00_);[Red]\("$"#,##0.00\))~"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/??"},
    {14, "m/d/yy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "m/d/yy h:mm"},
    {37, "(#,##0_);(#,##0)"},
    {38, "(#,##0_);[Red](#,##0)"},
    {39, "(#,##0.00_);(#,##0.00)"},
    {40, "(#,##0.00_);[Red](#,##0.00)"},
    {41, R"~(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))~"},
    {42, R"~(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))~"},
    {43, R"~(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))~"},
    {44, R"~(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))~"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mm:ss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
};

constexpr std::string_view kGeneralFormat = kBuiltInFormats[0].text;

// The currency and accounting formats depend on the country, so a workbook spells them out.
constexpr uint16 kSpelledOutFormats[] = {5, 6, 7, 8, 42, 41, 44, 43};

// A format of the document's own has this index plus its position in the table.
constexpr int32 kFirstCustomFormat = 50;

// A style without a number format counts as "General", which is built in with index 0, so it adds
// no entry to the table.
std::string_view NumberFormat(const TTranslatorStyle& style)
{
    std::string_view text;
    style.GetNumberFormat(text);
    return text.empty() ? kGeneralFormat : CutName(text);
}

}  // namespace

TFormatInfo::TFormatInfo(uint16 formatIndex, std::string_view formatText)
    : index(formatIndex), text(formatText), dateKind(FormatDateKind(text))
{
}

// Members are initialized in the order the struct declares them: the index is read before the
// text, and dateKind is worked out from a text that is already there. Reordering the fields would
// change how the record is read.
TFormatInfo::TFormatInfo(TBiffReader& reader)
    : index(reader.ReadShort()), text(CutName(reader.ReadCountedText())), dateKind(FormatDateKind(text))
{
}

void TFormatInfo::WriteRecord(TBiffWriter& writer) const
{
    writer.BeginRecord(kFormatRecord).WriteShort(index).WriteByteCountedText(text).EndRecord();
    TRACE("Write format(%d): %s\n", index, text.c_str());
}

void TExcelFormatsTable::ReadFormat(TBiffReader& reader)
{
    Add(TFormatInfo(reader));
}

void TExcelFormatsTable::WriteRecords(TBiffWriter& writer) const
{
    for (const TFormatInfo& format : fFormats)
        format.WriteRecord(writer);
}

void TExcelFormatsTable::Add(TFormatInfo format)
{
    // The count before the append is the position the entry will get. emplace leaves a known index
    // alone, so the first entry with it stays the one that is found.
    fPositions.emplace(format.index, CountItems());
    fIndexByText.Add(format.text, format.index);
    // The move comes last, because it may empty the text that the line before still reads.
    fFormats.push_back(std::move(format));
}

const TFormatInfo* TExcelFormatsTable::Find(int32 index) const
{
    const auto found = fPositions.find(index);
    return found == fPositions.end() ? nullptr : &fFormats[found->second];
}

std::string_view TExcelFormatsTable::Format(int32 index) const
{
    // An entry of the table hides the built-in format with the same index, so a file can give
    // index 5 a text of its own.
    if (const TFormatInfo* format = Find(index))
        return format->text;
    const BuiltInFormat* builtIn = std::ranges::find(kBuiltInFormats, index, &BuiltInFormat::index);
    return builtIn == std::end(kBuiltInFormats) ? kGeneralFormat : builtIn->text;
}

DateKind TExcelFormatsTable::DateKindOf(int32 index) const
{
    if (const TFormatInfo* format = Find(index))
        return format->dateKind;
    // Every number cell asks, so the kinds of the built-in formats are worked out once.
    static const auto kBuiltInKinds = [] {
        // Filled in the order of kBuiltInFormats, so a position found there serves for this array
        // too.
        std::array<DateKind, std::size(kBuiltInFormats)> kinds{};
        for (size_t i = 0; i < kinds.size(); i++)
            kinds[i] = FormatDateKind(kBuiltInFormats[i].text);
        return kinds;
    }();
    static const DateKind kGeneralKind = FormatDateKind(kGeneralFormat);
    const BuiltInFormat* builtIn = std::ranges::find(kBuiltInFormats, index, &BuiltInFormat::index);
    return builtIn == std::end(kBuiltInFormats)
               ? kGeneralKind
               : kBuiltInKinds[size_t(builtIn - std::begin(kBuiltInFormats))];
}

void TExcelFormatsTable::AddFormatData(int32 index, TTranslatorStyle& style) const
{
    style.SetNumberFormat(Format(index));
}

void TExcelFormatsTable::CreateDefaultExcelFormats()
{
    for (const uint16 index : kSpelledOutFormats)
        Add(TFormatInfo(index, Format(index)));
}

void TExcelFormatsTable::AddFormatsFromStyles(const TTranslatorStylesTable& styles)
{
    CreateDefaultExcelFormats();
    for (int32 index = 0; index < styles.CountItems(); index++) {
        const std::optional<int32> known = FindStyleFormat(*styles[index]);
        // The eight spelled-out formats take positions 0 to 7, so the first new text gets index 50
        // + 8 = 58.
        if (!known)
            Add(TFormatInfo(kFirstCustomFormat + CountItems(), NumberFormat(*styles[index])));
        // value_or evaluates its argument even when the index is known, so fFormats must not be
        // empty here; the formats entered at the start see to that. After an addition, back() is
        // the new entry.
        fStyleFormats.push_back(known.value_or(fFormats.back().index));
    }
}

std::optional<int32> TExcelFormatsTable::FindStyleFormat(const TTranslatorStyle& style) const
{
    const std::string_view text = NumberFormat(style);
    // Built-in texts are matched first: "0.00" gives index 2 and needs no entry.
    const BuiltInFormat* builtIn = std::ranges::find(kBuiltInFormats, text, &BuiltInFormat::text);
    return builtIn == std::end(kBuiltInFormats) ? fIndexByText.Find(text) : builtIn->index;
}

uint16 TExcelFormatsTable::StyleIndexToFormatIndex(int32 styleIndex) const
{
    return ValueAt(fStyleFormats, styleIndex);
}
