#pragma once

#include "excel/workbook/Dates.h"
#include "excel/workbook/NameIndex.h"

#include <vector>

class TBiffReader;
class TBiffWriter;
class TTranslatorStyle;
class TTranslatorStylesTable;

// A FORMAT record: a number format and the index by which cell formats name it.
struct TFormatInfo {
    TFormatInfo(uint16 formatIndex, std::string_view formatText);
    explicit TFormatInfo(TBiffReader& reader);

    void WriteRecord(TBiffWriter& writer) const;

    uint16 index;
    std::string text;
    DateKind dateKind;
};

// The number formats of a workbook: those it spells out, and the built-in ones behind them.
class TExcelFormatsTable {
public:
    int32 CountItems() const { return int32(fFormats.size()); }

    // The text of a format index; "General" for an unknown one.
    std::string_view Format(int32 index) const;

    DateKind DateKindOf(int32 index) const;
    bool IsDateFormat(int32 index) const { return DateKindOf(index) != DateKind::kNone; }

    // Import.
    void ReadFormat(TBiffReader& reader);
    void AddFormatData(int32 index, TTranslatorStyle& style) const;

    // Export: gives every style a format, once. A style that is not among them has format 0.
    void AddFormatsFromStyles(const TTranslatorStylesTable& styles);
    uint16 StyleIndexToFormatIndex(int32 styleIndex) const;
    void WriteRecords(TBiffWriter& writer) const;

private:
    void CreateDefaultExcelFormats();
    std::optional<int32> FindStyleFormat(const TTranslatorStyle& style) const;
    void Add(TFormatInfo format);
    const TFormatInfo* Find(int32 index) const;

    std::vector<TFormatInfo> fFormats;
    std::map<int32, int32> fPositions;  // of the first entry with an index
    TNameIndex fIndexByText;
    std::vector<uint16> fStyleFormats;
};
