#pragma once

#include "excel/workbook/BuiltInStyles.h"
#include "excel/workbook/XFInfo.h"

#include <map>
#include <vector>

class TTranslatorStylesTable;
class TWorkBookGlobals;

// In a written workbook, the format of cells that nobody has formatted.
constexpr uint16 kDefaultCellXF = 15;

// The cell formats of a workbook. An XF index comes from a file and may be anything: outside the table it
// has font and format 0, adds nothing to a style and remembers none.
class TExcelXFTable {
public:
    explicit TExcelXFTable(TWorkBookGlobals& globals) : fGlobals(globals) {}

    int32 CountItems() const { return int32(fXFs.size()); }

    // The font as a position in the table of fonts.
    int32 FontIndex(int32 xfIndex) const;
    int32 FormatIndex(int32 xfIndex) const;

    // Import. A cell format adds the groups that it flags, and leaves to its named style, which it then
    // applies, what it has in common with that.
    void ReadXF(TBiffReader& reader);
    void AddXFDataToStyle(int32 xfIndex, TTranslatorStyle& style) const;

    // The document's style that was made for an XF, which the document owns; null at first.
    TTranslatorStyle* GetXFStylePtr(int32 xfIndex) const;
    void SetXFStylePtr(int32 xfIndex, TTranslatorStyle* style);

    // Export: gives every style a format, once the fonts and number formats have been found. Styles without
    // a name share equal formats. A style that is not among them has XF 0.
    void AddXFsFromStyles(const TTranslatorStylesTable& styles);
    uint16 StyleIndexToXFIndex(int32 styleIndex) const;
    void WriteRecords(TBiffWriter& writer) const;

private:
    const TXFInfo* ApplyParentStyle(const TXFInfo& xf, TTranslatorStyle& style) const;

    void CreateDefaultExcelXFs();
    int32 Append(const TXFInfo& xf);
    void AddXFFromStyle(const TTranslatorStyle& style);
    bool CopyStyleXFToBuiltinStyle(const TTranslatorStyle& style, BuiltInStyle id);
    TXFInfo MakeXF(const TTranslatorStyle& style);

    TWorkBookGlobals& fGlobals;
    std::vector<TXFInfo> fXFs;
    std::vector<TTranslatorStyle*> fXFStyles;      // on import
    std::vector<uint16> fStyleXFs;                 // on export
    std::map<TXFInfo::Words, int32> fCellFormats;  // likewise
};
