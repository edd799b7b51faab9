/*
 * Writes one sheet's substream: settings, columns, then rows and cells in blocks of 32 rows, and
 * the window's state. The constructor sorts the cells and finds the range that the later steps
 * rely on. Offsets that are not yet known are written as zeros and patched: the sheet's start in
 * the workbook's sheet list, and the INDEX record's list of DBCELL positions once the blocks are
 * out. Cells go through one TCellWriter, which also supplies the XF of rows and columns.
 * Write_Sheet is meant to run once for each object, after the global records.
 */
#include "excel/export/ExportSheet.h"

#include "excel/export/ExportExcel.h"
#include "excel/workbook/HeaderText.h"
#include "platform/support/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// The INDEX record reserves its slots by this count and the data is written by it, so both must
// use the same one.
constexpr int32 kRowsPerBlock = 32;

// Heights are held as floats in points, which few counts of twips are exactly: 7 twips are held as
// 0.34999999 points, and only rounding gives them back.
uint16 Twips(float points)
{
    return ToField(RoundHalfAway(double(points) * kTwipsPerPoint));
}

}  // namespace

TExportSheet::TExportSheet(TExportExcel& exporter, TBiffWriter& writer, const TTranslatorSheet& sheet,
                           TSheetCells cells)
    : fExporter(exporter),
      fGlobals(exporter.WorkBookGlobals()),
      fWriter(writer),
      fCellWriter(writer, fGlobals, exporter.SheetNumbers(), exporter.ParsedFormulas()),
      fSheet(sheet),
      fEmptyPart(exporter.TransDoc()),
      fPart(dynamic_cast<const TTranslatorPart_SS*>(sheet.MainPartPtr())),
      fCells(std::move(cells.cells))
{
    // A sheet whose main part is not a spreadsheet is written as an empty one, and the other
    // methods need no test for null.
    if (!fPart)
        fPart = &fEmptyPart;
    // Sorting comes first, because FindRange reads the first and last row from the ends of the
    // list.
    OrderCells(cells.inOrder);
    FindRange(cells.firstColumn, cells.lastColumn);
}

void TExportSheet::OrderCells(bool inOrder)
{
    const auto position = [](const TTranslatorCell_SS* cell) {
        return std::pair(cell->Row(), cell->Column());
    };
    // Stable, so cells at the same position keep their stored order.
    if (!inOrder)
        std::ranges::stable_sort(fCells, {}, position);
}

void TExportSheet::FindRange(int32 firstColumn, int32 lastColumn)
{
    if (!fCells.empty())
        fRange = {fCells.front()->Row(), firstColumn, fCells.back()->Row(), lastColumn};
    // Rows with a format of their own can lie below the last cell: cells on rows 5 to 8 and a
    // formatted row 40 make row 40 the last. Rows beyond BIFF5 are dropped.
    const TRowColumnInfoTable& rows = fPart->RowInfo();
    for (int32 position = 0; position < rows.CountItems(); position++) {
        if (const int32 row = rows.GetItem(position)->index; row < kBiff5Rows) {
            fFormattedRows.push_back(row);
            fRange.lastRow = std::max(fRange.lastRow, row);
        }
    }
    // WriteRowBlock looks rows up by binary search, which needs them in ascending order.
    if (!std::ranges::is_sorted(fFormattedRows))
        std::ranges::sort(fFormattedRows);
}

// The end of the rows, as INDEX and DIMENSIONS give it.
int32 TExportSheet::RowEnd() const
{
    return fCells.empty() ? fRange.lastRow : fRange.lastRow + 1;
}

void TExportSheet::Write_Sheet(int32 index)
{
    // The sheet's BOUNDSHEET record was written with a zero offset. It gets the position of the
    // BOF record, so this must come before WriteBOF.
    fWriter.Patch(fGlobals.SheetsTable().SheetStart(index), std::array{fWriter.Position()});
    fWriter.WriteBOF(kWorksheetSubstream);
    Write_INDEX_Record();
    WriteSettings();
    Write_COLINFO_Records();
    Write_Data_Records();
    Write_Window2_Record();
    WriteClosingRecords();
}

void TExportSheet::WriteSettings()
{
    constexpr uint16 kAutomatic = 1;
    constexpr uint16 kIterations = 100;
    constexpr uint16 kA1References = 1;
    constexpr double kIterationDelta = 0.001;
    constexpr uint16 kUnitedStates = 1;
    constexpr uint16 kPageBreaksAndOutlines = 0x04C1;

    fWriter.WriteRecord(kCalcModeRecord, {kAutomatic});
    fWriter.WriteRecord(kCalcCountRecord, {kIterations});
    fWriter.WriteRecord(kRefModeRecord, {kA1References});
    fWriter.WriteRecord(kIterationRecord, {0});
    fWriter.BeginRecord(kDeltaRecord).WriteDouble(kIterationDelta).EndRecord();
    fWriter.WriteRecord(kSaveRecalcRecord, {1});
    fWriter.WriteRecord(kPrintHeadersRecord, {0});
    fWriter.WriteRecord(kPrintGridLinesRecord, {1});
    fWriter.WriteRecord(kGridSetRecord, {0});
    fWriter.WriteRecord(kGutsRecord, {0, 0, 0, 0});
    // Rows and columns share one table type, so the default "width" of the rows is their height in
    // points.
    fWriter.WriteRecord(kDefaultRowHeightRecord, {0, Twips(fPart->RowInfo().DefaultWidth())});
    fWriter.WriteRecord(kCountryRecord, {kUnitedStates, kUnitedStates});
    fWriter.WriteRecord(kWSBoolRecord, {kPageBreaksAndOutlines});
    WriteHeaderRecord(kHeaderRecord, fSheet.HeaderPartPtr(), "&A");
    WriteHeaderRecord(kFooterRecord, fSheet.FooterPartPtr(), "Page &P");
    fWriter.WriteRecord(kHCenterRecord, {0});
    fWriter.WriteRecord(kVCenterRecord, {0});
    // The exporter has to set the references of this very sheet in the globals before Write_Sheet
    // is called.
    fGlobals.SheetEXTRefs()->WriteRecords(fWriter);

    // In whole characters: a default width of 72 with characters 7 wide is 10.29, written as 10.
    const float characters = fPart->ColumnInfo().DefaultWidth() / fGlobals.GetStandardCharWidth();
    fWriter.WriteRecord(kDefColWidthRecord, {ToField(std::rint(characters))});
}

void TExportSheet::WriteHeaderRecord(RecordID id, const TTranslatorPart* part, std::string_view fallback)
{
    const auto* words = dynamic_cast<const TTranslatorPart_WP*>(part);
    // A missing header and one without text both get the fallback, which prints the sheet's name
    // (&A) or the page number (&P).
    const std::string text = words ? HeaderText(*words) : "";
    fWriter.BeginRecord(id).WriteByteCountedText(text.empty() ? fallback : text).EndRecord();
}

void TExportSheet::Write_INDEX_Record()
{
    constexpr int32 kFixedSize = 12;
    // The slots follow a long, two shorts and a long, 12 bytes in all. A change to the fields
    // written below must change this too.
    fIndexSlots = fWriter.Position() + kRecordHeaderSize + kFixedSize;

    // A last row of 40 gives 40 / 32 + 1 = 2 slots. Each block adds at most one DBCELL position,
    // so the patch never runs past the slots.
    const int32 blocks = fCells.empty() && fFormattedRows.empty() ? 0 : fRange.lastRow / kRowsPerBlock + 1;
    fWriter.BeginRecord(kIndexRecord).WriteLong(0).WriteShorts({fRange.firstRow, RowEnd()}).WriteLong(0);
    for (int32 block = 0; block < blocks; block++)
        fWriter.WriteLong(0);
    fWriter.EndRecord();
}

void TExportSheet::Write_COLINFO_Records()
{
    const TRowColumnInfoTable& columns = fPart->ColumnInfo();
    if (columns.CountItems() == 0) {
        constexpr uint16 kWidth = 3254;
        constexpr uint16 kReserved = 0x0401;
        fWriter.WriteRecord(kColInfoRecord, {0, kBiffColumns, kWidth, kDefaultCellXF, 0, kReserved});
    }
    for (int32 position = 0; position < columns.CountItems(); position++) {
        const TRowColInfo& column = *columns.GetItem(position);
        if (column.index >= kBiffColumns)
            continue;
        const double width = std::rint(column.width * kColumnWidthUnits / fGlobals.GetStandardCharWidth());
        fWriter.WriteRecord(kColInfoRecord, {column.index, column.index, ToField(width),
                                             fCellWriter.XFIndex(column.style.Get()), 0, 0});
    }
}

void TExportSheet::Write_Data_Records()
{
    const int32 columnEnd = fCells.empty() ? kBiffColumns : fRange.lastColumn + 1;
    fWriter.WriteRecord(kDimensionsRecord, {fRange.firstRow, RowEnd(), fRange.firstColumn, columnEnd, 0});

    // A view that loses cells from its front as rows are written. Since the cells are sorted and
    // the blocks go up from row 0, each cell is reached in its own block.
    Cells unwritten = fCells;
    for (int32 firstRow = 0; firstRow <= fRange.lastRow; firstRow += kRowsPerBlock)
        WriteRowBlock(firstRow, unwritten);
    fWriter.Patch(fIndexSlots, fDBCells);
}

// The ROW records of a block, then its cells, then a DBCELL record that leads back to both.
void TExportSheet::WriteRowBlock(int32 firstRow, Cells& unwritten)
{
    // A header of 4 bytes and the eight shorts of Write_ROW_Record.
    constexpr int32 kRowRecordSize = 20;

    const int32 start = fWriter.Position();
    std::vector<Cells> rows;
    for (int32 row = firstRow; row < firstRow + kRowsPerBlock; row++) {
        if (const Cells cells = CellsOnRow(row, unwritten); !cells.empty()) {
            Write_ROW_Record(row, cells.front()->Column(), cells.back()->Column());
            rows.push_back(cells);
        } else if (std::ranges::binary_search(fFormattedRows, row)) {
            Write_ROW_Record(row, 0, 0);
        }
    }
    if (fWriter.Position() == start)
        return;

    // Even a block without cells has its first offset.
    rows.resize(std::max<size_t>(rows.size(), 1));
    ByteWriter offsets;
    int32 previous = start + kRowRecordSize;
    for (const Cells cells : rows) {
        // The first offset counts from the second ROW record, later ones from the first cell of
        // the row before. With two rows of one NUMBER record (18 bytes) each and start at 1000,
        // the cells begin at 1040 and the offsets are 1040 - 1020 = 20 and 18.
        offsets.U16(fWriter.Position() - previous);
        previous = fWriter.Position();
        for (const TTranslatorCell_SS* cell : cells)
            fCellWriter.Write_Cell_Record(*cell);
    }
    // INDEX gets this position, while the record itself holds the distance back to the first ROW:
    // 1076 - 1000 = 76 in the same example.
    fDBCells.push_back(fWriter.Position());
    fWriter.BeginRecord(kDBCellRecord)
        .WriteLong(fDBCells.back() - start)
        .WriteBytes(offsets.Span())
        .EndRecord();
}

// Takes the cells of the row off the front of `cells`.
TExportSheet::Cells TExportSheet::CellsOnRow(int32 row, Cells& cells)
{
    // Only the front is looked at, so rows must be asked for in ascending order. A row without
    // cells gives an empty run and takes nothing.
    const auto end =
        std::ranges::find_if(cells, [row](const TTranslatorCell_SS* cell) { return cell->Row() != row; });
    const Cells run(cells.begin(), end);
    cells = cells.subspan(run.size());
    return run;
}

void TExportSheet::Write_ROW_Record(int32 row, int32 firstColumn, int32 lastColumn)
{
    constexpr uint16 kReserved = 0x74FF;
    constexpr uint16 kAlwaysSet = 0x0100;

    const TRowColumnInfoTable& rows = fPart->RowInfo();
    const TRowColInfo* info = rows.Find(row);
    const TTranslatorStyle* style = info ? info->style.Get() : nullptr;
    const float height = info ? info->width : rows.DefaultWidth();
    // An XF is written in any case, but the flag that the row has one is set only for a style of
    // its own.
    fWriter.WriteRecord(kRowRecord, {row, firstColumn, lastColumn + 1, Twips(height), 0, kReserved,
                                     kAlwaysSet | (style ? kRowHasXF : 0), fCellWriter.XFIndex(style)});
}

void TExportSheet::Write_Window2_Record()
{
    const TTranslatorDoc& doc = fExporter.TransDoc();
    uint16 options = kWindowDefaultGridColor;
    if (fPart->ShowFormulas())
        options |= kWindowShowsFormulas;
    if (fPart->ShowGrid())
        options |= kWindowShowsGrid;
    // One option covers both headings, so either of them shows both.
    if (fPart->ShowColumnHeader() || fPart->ShowRowHeader())
        options |= kWindowShowsHeaders;
    if (fPart->ShowZeros())
        options |= kWindowShowsZeros;
    // Compared by address, because the active index counts sheets of all kinds and the exporter's
    // own numbers only spreadsheets.
    if (&fSheet == doc.SheetPtr(doc.ActiveSheetIndex()))
        options |= kWindowSelectedAndShown;

    // The top row, the left column and the colour of the headers follow.
    fWriter.BeginRecord(kWindow2Record).WriteShorts({options, 0, 0}).WriteLong(0).EndRecord();
}

void TExportSheet::WriteClosingRecords()
{
    // The selection is one area, the first cell, which is also the active one.
    constexpr uint8 kTopLeftPane = 3;
    fWriter.BeginRecord(kSelectionRecord).WriteChar(kTopLeftPane).WriteShorts({0, 0, 0, 1, 0, 0});
    fWriter.WriteChar(0).WriteChar(0).EndRecord();

    // One bit for each column; none has the standard width.
    constexpr uint8 kColumnBits[kBiffColumns / 8] = {};
    fWriter.BeginRecord(kGCWRecord).WriteShort(sizeof(kColumnBits)).WriteBytes(kColumnBits).EndRecord();
    fWriter.WriteRecord(kEOFRecord);
}
