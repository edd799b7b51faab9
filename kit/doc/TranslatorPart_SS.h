#pragma once

#include "kit/doc/ItemAt.h"
#include "kit/doc/RowColumnInfoTable.h"
#include "kit/doc/StableStore.h"
#include "kit/doc/TranslatorCell_SS.h"
#include "kit/doc/TranslatorPart.h"

#include <array>

// A rectangle of cells, with both ends included.
struct TCellRange {
    int32 firstRow = 0;
    int32 firstColumn = 0;
    int32 lastRow = 0;
    int32 lastColumn = 0;

    bool operator==(const TCellRange&) const = default;
};

// One worksheet: its cells in the order in which they were added, the formatting of its rows and
// columns, and its display flags. In a part that was read, rows and columns are whatever the stream
// held: they may be huge, repeated or out of order, columns may be negative, and the stream may have
// overwritten the data range.
class TTranslatorPart_SS final : public TTranslatorPart {
public:
    explicit TTranslatorPart_SS(TTranslatorDoc& doc);

    uint32 PartKind() const override { return kSpreadsheetKind; }

    // Append the cell, or an empty one at this position, and widen the data range. References to cells last
    // as long as the part.
    TTranslatorCell_SS& AddCell(TTranslatorCell_SS&& cell);
    TTranslatorCell_SS& AddCell(int32 row, int32 column);
    int32 Cells() const { return int32(fCells.size()); }
    const TTranslatorCell_SS* CellPtr(int32 index) const { return ItemAt(fCells, index); }
    // Calls `visit` on each cell in turn, which costs less than asking for each by its index.
    template <typename Visitor>
    void ForEachCell(Visitor&& visit) const
    {
        fCells.ForEach(visit);
    }

    // Puts the cells in the order of their rows and then their columns, keeping the order of cells at one
    // position.
    void SortCells();

    // The smallest rectangle that holds every cell, and its size. Without cells it is the cell at 0, 0.
    TCellRange GetDataRange() const { return fRange; }
    int64 Rows() const { return int64(fRange.lastRow) - fRange.firstRow + 1; }
    int64 Columns() const { return int64(fRange.lastColumn) - fRange.firstColumn + 1; }

    TRowColumnInfoTable& ColumnInfo() { return fColumnInfo; }
    const TRowColumnInfoTable& ColumnInfo() const { return fColumnInfo; }
    TRowColumnInfoTable& RowInfo() { return fRowInfo; }
    const TRowColumnInfoTable& RowInfo() const { return fRowInfo; }

    // The setter registers a free-standing style in the document's style sheet.
    const TTranslatorStyle* DefaultStyle() const { return fDefaultStyle.Get(); }
    void SetDefaultStyle(TStyleRef style);

    bool ShowGrid() const { return fShowGrid; }
    bool ShowLockedCells() const { return fShowLockedCells; }
    bool ShowFormulas() const { return fShowFormulas; }
    bool ShowColumnHeader() const { return fShowColumnHeader; }
    bool ShowRowHeader() const { return fShowRowHeader; }
    bool ShowCircularRefs() const { return fShowCircularRefs; }
    bool ShowZeros() const { return fShowZeros; }
    void SetShowGrid(bool show) { fShowGrid = show; }
    void SetShowLockedCells(bool show) { fShowLockedCells = show; }
    void SetShowFormulas(bool show) { fShowFormulas = show; }
    void SetShowColumnHeader(bool show) { fShowColumnHeader = show; }
    void SetShowRowHeader(bool show) { fShowRowHeader = show; }
    void SetShowCircularRefs(bool show) { fShowCircularRefs = show; }
    void SetShowZeros(bool show) { fShowZeros = show; }

private:
    struct DisplayFlag {
        int32 id;
        bool TTranslatorPart_SS::*value;
    };
    static const std::array<DisplayFlag, 7> kDisplayFlags;

    void WriteData(TBlockStreamWriter& writer) const override;
    void ReadBlock(TBlockStreamReader& reader, int32 id) override;

    void WriteCells(TBlockStreamWriter& writer) const;
    void ReportRow(int32 row, int32 cellsWritten) const;
    void ReadDisplayOptions(TBlockStreamReader& reader);
    void ReadSpreadsheetData(TBlockStreamReader& reader);
    void ReadRowData(TBlockStreamReader& reader);
    void ReadCellData(TBlockStreamReader& reader, int32 row);
    // Inline where each cell that is read or added comes through.
    [[gnu::always_inline]] inline void Widen(int32 row, int32 column, bool first);

    TCellRange fRange;
    TStableStore<TTranslatorCell_SS> fCells;
    TRowColumnInfoTable fColumnInfo;
    TRowColumnInfoTable fRowInfo;
    TStyleRef fDefaultStyle;
    bool fShowGrid = true;
    bool fShowLockedCells = true;
    bool fShowFormulas = false;
    bool fShowColumnHeader = true;
    bool fShowRowHeader = true;
    bool fShowCircularRefs = true;
    bool fShowZeros = true;
};
