#pragma once

#include "excel/export/CellWriter.h"
#include "kit/doc/TranslatorPart_SS.h"
#include "kit/doc/TranslatorSheet.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

class TExportExcel;

// The cells of a sheet that BIFF5 has, and what the writer must know of them, gathered in one pass.
struct TSheetCells {
    void Add(const TTranslatorCell_SS& cell)
    {
        const std::pair position(cell.Row(), cell.Column());
        if (cells.empty()) {
            firstColumn = lastColumn = position.second;
        } else {
            inOrder = inOrder && last <= position;
            firstColumn = std::min(firstColumn, position.second);
            lastColumn = std::max(lastColumn, position.second);
        }
        last = position;
        cells.push_back(&cell);
    }

    std::vector<const TTranslatorCell_SS*> cells;  // in the order in which they were added
    bool inOrder = true;                           // of rows, then columns
    int32 firstColumn = 0;
    int32 lastColumn = 0;
    std::pair<int32, int32> last;  // the row and column of the last cell
};

// Writes one worksheet substream. The cells go out in the order of rows and columns, whatever order
// they are stored in; cells, rows and columns that BIFF5 does not have are left out.
class TExportSheet {
public:
    // A sheet without a spreadsheet part is written as an empty one. `cells` are those of its part that lie
    // within a BIFF5 sheet.
    TExportSheet(TExportExcel& exporter, TBiffWriter& writer, const TTranslatorSheet& sheet,
                 TSheetCells cells);

    // The globals hold the sheet's own table of external sheets. Also puts the substream's offset into the
    // sheet's BOUNDSHEET record, the `index`th. A failure is left in the writer.
    void Write_Sheet(int32 index);

private:
    using Cells = std::span<const TTranslatorCell_SS* const>;

    void OrderCells(bool inOrder);
    void FindRange(int32 firstColumn, int32 lastColumn);
    int32 RowEnd() const;

    void WriteSettings();
    void WriteHeaderRecord(RecordID id, const TTranslatorPart* part, std::string_view fallback);
    void Write_INDEX_Record();
    void Write_COLINFO_Records();
    void Write_Data_Records();
    void WriteRowBlock(int32 firstRow, Cells& unwritten);
    static Cells CellsOnRow(int32 row, Cells& cells);
    void Write_ROW_Record(int32 row, int32 firstColumn, int32 lastColumn);
    void Write_Window2_Record();
    void WriteClosingRecords();

    TExportExcel& fExporter;
    TWorkBookGlobals& fGlobals;
    TBiffWriter& fWriter;
    TCellWriter fCellWriter;
    const TTranslatorSheet& fSheet;
    const TTranslatorPart_SS fEmptyPart;
    const TTranslatorPart_SS* fPart;

    std::vector<const TTranslatorCell_SS*> fCells;
    std::vector<int32> fFormattedRows;  // in order
    TCellRange fRange;                  // of the cells, and down to the last formatted row

    int32 fIndexSlots = 0;  // where the INDEX record lists the DBCELL records
    std::vector<int32> fDBCells;
};
