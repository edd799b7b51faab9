#include "kit/doc/TranslatorPart_SS.h"

#include "kit/doc/BlockAssembly.h"
#include "kit/doc/ModelSupport.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int32 kColumnInfoID = 'colI';
constexpr int32 kRowInfoID = 'rowI';

constexpr float kDefaultRowHeight = 16;

// How the progress of writing is divided between the columns, the rows and the cells.
constexpr float kColumnsDone = 0.1F;
constexpr float kRowsDone = 0.3F;
constexpr int32 kRowsPerReport = 250;

}  // namespace

constexpr std::array<TTranslatorPart_SS::DisplayFlag, 7> TTranslatorPart_SS::kDisplayFlags = {{
    {'dGrd', &TTranslatorPart_SS::fShowGrid},
    {'dLck', &TTranslatorPart_SS::fShowLockedCells},
    {kShowFormulasID, &TTranslatorPart_SS::fShowFormulas},
    {'dCol', &TTranslatorPart_SS::fShowColumnHeader},
    {'dRow', &TTranslatorPart_SS::fShowRowHeader},
    {'dCir', &TTranslatorPart_SS::fShowCircularRefs},
    {'dZer', &TTranslatorPart_SS::fShowZeros},
}};

TTranslatorPart_SS::TTranslatorPart_SS(TTranslatorDoc& doc) : TTranslatorPart(doc)
{
    fRowInfo.SetDefaultWidth(kDefaultRowHeight);
}

// Flattened, so that the store's room is made in place here: an importer adds every cell of a spreadsheet
// through these.
[[gnu::flatten]] TTranslatorCell_SS& TTranslatorPart_SS::AddCell(TTranslatorCell_SS&& cell)
{
    Widen(cell.Row(), cell.Column(), fCells.empty());
    return fCells.push_back(std::move(cell));
}

[[gnu::flatten]] TTranslatorCell_SS& TTranslatorPart_SS::AddCell(int32 row, int32 column)
{
    Widen(row, column, fCells.empty());
    TTranslatorCell_SS& cell = fCells.emplace_back();
    cell.SetCellID(row, column);
    return cell;
}

void TTranslatorPart_SS::Widen(int32 row, int32 column, bool first)
{
    if (first && fRange.lastRow == 0 && fRange.lastColumn == 0)
        fRange = {row, column, row, column};
    // A range that a stream has declared is widened too, so that no cell ever lies outside it.
    fRange = {std::min(fRange.firstRow, row), std::min(fRange.firstColumn, column),
              std::max(fRange.lastRow, row), std::max(fRange.lastColumn, column)};
}

void TTranslatorPart_SS::SortCells()
{
    std::vector<TTranslatorCell_SS> cells = fCells.TakeAll();
    const auto position = [](const TTranslatorCell_SS& cell) { return std::pair(cell.Row(), cell.Column()); };
    std::ranges::stable_sort(cells, {}, position);
    for (TTranslatorCell_SS& cell : cells)
        fCells.push_back(std::move(cell));
}

void TTranslatorPart_SS::SetDefaultStyle(TStyleRef style)
{
    fDefaultStyle = std::move(style);
    Doc().StylesTable().AddStyle(fDefaultStyle);
}

void TTranslatorPart_SS::WriteData(TBlockStreamWriter& writer) const
{
    TTranslatorPart::WriteData(writer);
    fDefaultStyle.Write(writer);

    Doc().BeginTask(" (column formatting)", 0, kColumnsDone);
    fColumnInfo.Write(writer, Doc(), kColumnInfoID);
    Doc().EndTask();

    Doc().BeginTask(" (row formatting)", kColumnsDone, kRowsDone);
    fRowInfo.Write(writer, Doc(), kRowInfoID);
    Doc().EndTask();

    writer.BeginChunk(kDisplayFlagsID);
    for (const auto& [id, value] : kDisplayFlags)
        writer.WriteBool(id, this->*value);
    writer.EndChunk(kDisplayFlagsID);

    Doc().BeginTask("", kRowsDone, 1);
    WriteCells(writer);
    Doc().EndTask();
}

void TTranslatorPart_SS::WriteCells(TBlockStreamWriter& writer) const
{
    writer.BeginChunk(kCellDataID);
    writer.WriteInt32(kFirstRowID, fRange.firstRow);
    writer.WriteInt32(kFirstColumnID, fRange.firstColumn);
    writer.WriteInt32(kLastRowID, fRange.lastRow);
    writer.WriteInt32(kLastColumnID, fRange.lastColumn);

    const TTranslatorStylesTable* writtenStyles = Doc().WrittenStylesTable();
    TBlockAssembly blocks(writer);
    for (int64 index = 0; index < fCells.size() && writer.Error() == B_OK;) {
        const int32 row = fCells[index].Row();
        if (row != 0 && row % kRowsPerReport == 0)
            ReportRow(row, int32(index) + 1);
        blocks.BeginChunk(kRowDataID);
        blocks.WriteInt32(kRowID, row);
        for (; index < fCells.size() && fCells[index].Row() == row; index++)
            fCells[index].Write(blocks, writtenStyles);
        blocks.EndChunk(kRowDataID);
    }
    blocks.Flush();
    writer.EndChunk(kCellDataID);
}

void TTranslatorPart_SS::ReportRow(int32 row, int32 cellsWritten) const
{
    const std::string label = *Doc().CurrentTaskName() + " (row: " + std::to_string(uint16(row)) + ") ";
    Doc().SendProgress(label, float(cellsWritten) / float(Cells()));
}

void TTranslatorPart_SS::ReadBlock(TBlockStreamReader& reader, int32 id)
{
    switch (id) {
    case kColumnInfoID: fColumnInfo.Read(reader, &Doc()); break;
    case kRowInfoID: fRowInfo.Read(reader, &Doc()); break;
    case kDisplayFlagsID: ReadDisplayOptions(reader); break;
    case kCellDataID: ReadSpreadsheetData(reader); break;
    case kFirstRowID: reader.ReadInt32(&fRange.firstRow); break;
    case kFirstColumnID: reader.ReadInt32(&fRange.firstColumn); break;
    case kLastRowID: reader.ReadInt32(&fRange.lastRow); break;
    case kLastColumnID: reader.ReadInt32(&fRange.lastColumn); break;
    case kStyleID:
    case kStyleIndexID: fDefaultStyle.Read(reader, &Doc().StylesTable()); break;
    default: TTranslatorPart::ReadBlock(reader, id);
    }
}

void TTranslatorPart_SS::ReadDisplayOptions(TBlockStreamReader& reader)
{
    reader.ForEachBlock([&](int32 id) {
        const auto* flag = std::ranges::find(kDisplayFlags, id, &DisplayFlag::id);
        if (flag != kDisplayFlags.end())
            reader.ReadBool(&(this->*flag->value));
    });
}

// The range that this chunk states is not read: it follows from the cells.
void TTranslatorPart_SS::ReadSpreadsheetData(TBlockStreamReader& reader)
{
    reader.ForEachBlock([&](int32 id) {
        if (id == kRowDataID)
            ReadRowData(reader);
    });
}

// Flattened, as the reading of a cell is, since it runs for every cell.
[[gnu::flatten]] void TTranslatorPart_SS::ReadRowData(TBlockStreamReader& reader)
{
    // Whatever the row, even one that no sheet has: the exporter that cannot place a cell refuses the stream.
    std::optional<int32> row;
    reader.ForEachBlock([&](int32 id) {
        if (id == kRowID)
            reader.ReadInt32(&row.emplace());
        else if (id == kCellID && row)
            ReadCellData(reader, *row);
    });
}

void TTranslatorPart_SS::ReadCellData(TBlockStreamReader& reader, int32 row)
{
    // Read in place: a cell is large, and its position is known only once it is read.
    const bool first = fCells.empty();
    TTranslatorCell_SS& cell = fCells.emplace_back();
    cell.Read(reader, &Doc(), row);
    Widen(cell.Row(), cell.Column(), first);
}
