/*
 * Writes and reads a table as nested chunks: the part holds rows, a row holds cells, and a cell
 * may hold a text part of its own. Each level writes its settings and then its children, and on
 * reading appends a child for each chunk it meets, so the order in the stream is the order in the
 * table. Errors of nested calls are not passed up one by one but stay in the writer or reader.
 */
#include "kit/doc/TranslatorPart_Table.h"

#include "kit/doc/ModelSupport.h"

#include <algorithm>

namespace {

// With kColumnCountID: in a table, its numbers of rows and columns; in a cell, its spans.
constexpr int32 kRowCountID = 'row#';

constexpr int32 kTableKindID = 'tknd';
constexpr int32 kBorderID = 'tbdr';
constexpr int32 kCellSpacingID = 'tspc';
constexpr int32 kCellPaddingID = 'tpad';
constexpr int32 kTableWidthID = 'twd#';
constexpr int32 kTablePercentWidthID = 'twd%';
constexpr int32 kTableHeightID = 'tht#';
constexpr int32 kTableRowID = 'row ';

constexpr int32 kCellWidthID = 'cwd#';
constexpr int32 kCellPercentWidthID = 'cwd%';
constexpr int32 kCellHeightID = 'cht#';
constexpr int32 kCellPercentHeightID = 'cht%';
constexpr int32 kCellPositionID = 'cPos';

void WriteSize(TBlockStreamWriter& writer, TTableSize size, int32 absoluteID, int32 percentID)
{
    // A size of 0 stands for none and is left out, so that a reader keeps its default.
    if (size.value != 0)
        writer.WriteInt32(size.isPercent ? percentID : absoluteID, size.value);
}

TTableSize ReadSize(TBlockStreamReader& reader, int32 percentID)
{
    // The unit is not stored beside the number but lies in the block's id: a table width of 50
    // percent is written as 'twd%' with 50, and one of 50 units as 'twd#' with 50.
    TTableSize size = {0, reader.BlockID() == percentID};
    reader.ReadInt32(&size.value);
    return size;
}

}  // namespace

status_t TTableCell::Write(TBlockStreamWriter& writer, int32 chunkID) const
{
    writer.BeginChunk(chunkID);
    writer.WriteInt32(kRowCountID, fRowSpan);
    writer.WriteInt32(kColumnCountID, fColumnSpan);
    WriteSize(writer, fWidth, kCellWidthID, kCellPercentWidthID);
    WriteSize(writer, fHeight, kCellHeightID, kCellPercentHeightID);
    fStyle.Write(writer);
    if (fPosition)
        writer.WritePoint(kCellPositionID, *fPosition);
    // A cell without text writes neither block, and reading it back leaves the text null.
    if (fText) {
        WriteCode(writer, kKindID, fText->PartKind());
        fText->Write(writer, kPartID);
    }
    return writer.EndChunk(chunkID);
}

status_t TTableCell::Read(TBlockStreamReader& reader, TTranslatorDoc& doc)
{
    // A part that no kind block precedes is taken as text.
    uint32 partKind = kWordKind;
    return reader.ForEachBlock([&](int32 id) {
        switch (id) {
        case kKindID: partKind = ReadCode(reader); break;
        case kPartID:
            // ReadData reads the rest of the innermost open chunk. If this block did not begin a
            // chunk, that would be the cell's own, and the cell's remaining blocks would be lost
            // to the text. Parts of other kinds are not read into the cell.
            if (partKind == kWordKind && reader.AtChunkBegin()) {
                fText = std::make_unique<TTranslatorPart_WP>(doc);
                fText->ReadData(reader);
            }
            break;
        case kStyleID:
        case kStyleIndexID: fStyle.Read(reader, &doc.StylesTable()); break;
        default: ReadLayoutBlock(reader, id);
        }
    });
}

void TTableCell::ReadLayoutBlock(TBlockStreamReader& reader, int32 id)
{
    switch (id) {
    case kRowCountID: reader.ReadInt32(&fRowSpan); break;
    case kColumnCountID: reader.ReadInt32(&fColumnSpan); break;
    case kCellWidthID:
    case kCellPercentWidthID: fWidth = ReadSize(reader, kCellPercentWidthID); break;
    case kCellHeightID:
    case kCellPercentHeightID: fHeight = ReadSize(reader, kCellPercentHeightID); break;
    case kCellPositionID:
        // Set only after a successful read, so that a failed one does not leave the cell with a
        // position that Write would put out.
        if (BPoint position; reader.ReadPoint(&position) == B_OK)
            fPosition = position;
        break;
    }
}

const TTableCell* TTableRow::CellPtr(int32 index) const
{
    return ItemAt(fCells, index);
}

int32 TTableRow::Columns() const
{
    // Spans come from the stream unchecked, so they are summed in 64 bits and then clamped. Two
    // cells that each span 2147483647 columns add up to 4294967294, which is returned as
    // 2147483647.
    int64 columns = 0;
    for (const TTableCell& cell : fCells)
        columns += cell.ColumnSpan();
    return int32(std::clamp<int64>(columns, INT32_MIN, INT32_MAX));
}

status_t TTableRow::Write(TBlockStreamWriter& writer, int32 chunkID) const
{
    writer.BeginChunk(chunkID);
    // Read does not use this count: it adds a cell for each cell chunk that it finds.
    writer.WriteInt32(kCountID, Cells());
    for (const TTableCell& cell : fCells)
        cell.Write(writer, kCellID);
    return writer.EndChunk(chunkID);
}

status_t TTableRow::Read(TBlockStreamReader& reader, TTranslatorDoc& doc)
{
    return reader.ForEachBlock([&](int32 id) {
        if (id == kCellID)
            fCells.emplace_back().Read(reader, doc);
    });
}

const TTableRow* TTranslatorPart_Table::RowPtr(int32 index) const
{
    return ItemAt(fRows, index);
}

int32 TTranslatorPart_Table::Columns() const
{
    // The widest row decides: rows with spans of 1 + 2 and of 1 give 3. Starting from 0 gives an
    // empty table 0 columns and keeps negative spans from making the result negative.
    int32 columns = 0;
    for (const TTableRow& row : fRows)
        columns = std::max(columns, row.Columns());
    return columns;
}

void TTranslatorPart_Table::WriteData(TBlockStreamWriter& writer) const
{
    TTranslatorPart::WriteData(writer);
    WriteCode(writer, kTableKindID, fTableKind);
    writer.WriteInt32(kColumnCountID, Columns());
    writer.WriteInt32(kRowCountID, Rows());
    writer.WriteInt32(kBorderID, fBorder);
    writer.WriteInt32(kCellSpacingID, fCellSpacing);
    writer.WriteInt32(kCellPaddingID, fCellPadding);
    fStyle.Write(writer);
    WriteSize(writer, fWidth, kTableWidthID, kTablePercentWidthID);
    // The height has no percent form, unlike the width, but 0 is left out here as well.
    if (fHeight != 0)
        writer.WriteInt32(kTableHeightID, fHeight);
    for (const TTableRow& row : fRows)
        row.Write(writer, kTableRowID);
}

// The numbers of rows and columns are not read: they follow from the rows.
void TTranslatorPart_Table::ReadBlock(TBlockStreamReader& reader, int32 id)
{
    switch (id) {
    // The row is added before it is read, so what it held before a failure stays in the table.
    case kTableRowID: fRows.emplace_back().Read(reader, Doc()); break;
    case kTableKindID: fTableKind = ReadCode(reader); break;
    case kBorderID: reader.ReadInt32(&fBorder); break;
    case kCellSpacingID: reader.ReadInt32(&fCellSpacing); break;
    case kCellPaddingID: reader.ReadInt32(&fCellPadding); break;
    case kTableWidthID:
    case kTablePercentWidthID: fWidth = ReadSize(reader, kTablePercentWidthID); break;
    case kTableHeightID: reader.ReadInt32(&fHeight); break;
    case kStyleID:
    case kStyleIndexID: fStyle.Read(reader, &Doc().StylesTable()); break;
    // The base takes the attachments from what is left, and does nothing with other ids.
    default: TTranslatorPart::ReadBlock(reader, id);
    }
}
