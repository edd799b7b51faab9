#include "word/import/TableBuilder.h"

#include <algorithm>
#include <utility>

TTableBuilder::TTableBuilder(TTranslatorDoc& doc)
    : fDoc(doc), fTable(std::make_unique<TTranslatorPart_Table>(doc))
{
    fTable->SetBorder(1);
    fTable->SetTableKind(TTranslatorPart_Table::kWordTable);
    EndCell();
}

void TTableBuilder::EndCell()
{
    fCells.emplace_back().SetText(std::make_unique<TTranslatorPart_WP>(fDoc));
}

void TTableBuilder::EndRow(const TFilterStyleWORD& definition)
{
    const std::vector<TCellDescriptor>& descriptors = definition.GetTCList();
    const std::vector<int32>& boundaries = definition.GetCellWidths();
    const size_t claimed = std::min(fCells.size(), descriptors.size());

    // From the right, so that the first of merged cells knows how many it stands for.
    std::vector<TTableCell*> kept;
    int32 span = 1;
    for (size_t i = claimed; i-- > 0;) {
        if (descriptors[i].merged && !descriptors[i].firstMerged) {
            span++;
            continue;
        }
        TTableCell& cell = *kept.emplace_back(&fCells[i]);
        cell.SetWidth(boundaries[i + 1] - boundaries[i], false);
        cell.SetHeight(definition.GetRowHeight(), false);
        if (descriptors[i].firstMerged)
            cell.SetColumnSpan(std::exchange(span, 1));
    }

    TTableRow row;
    std::ranges::reverse(kept);
    for (TTableCell* cell : kept)
        row.AddCell(std::move(*cell));
    fTable->AddRow(std::move(row));
    AddUnclaimedCells(std::span(fCells).subspan(claimed));
    fCells.clear();
    EndCell();
}

std::unique_ptr<TTranslatorPart_Table> TTableBuilder::Finish()
{
    AddUnclaimedCells(fCells);
    return std::move(fTable);
}

// There is always the empty cell that the last cell mark opened. Any with text get a row of their own.
void TTableBuilder::AddUnclaimedCells(std::span<TTableCell> cells)
{
    TTableRow row;
    for (TTableCell& cell : cells) {
        if (cell.Text()->TotalLength() > 0)
            row.AddCell(std::move(cell));
    }
    if (row.Cells() > 0)
        fTable->AddRow(std::move(row));
}
