#pragma once

#include "kit/doc/TranslatorPart_Table.h"
#include "word/style/FilterStyleWORD.h"

// Gathers a table. Word gives the text of a row's cells first, and says only at the row's end what they are.
class TTableBuilder {
public:
    // Starts with one open cell.
    explicit TTableBuilder(TTranslatorDoc& doc);

    // Where the text of the open cell goes; valid until the builder is next changed.
    TTranslatorPart_WP& CellText() { return *fCells.back().Text(); }

    // Ends the open cell and opens the next.
    void EndCell();

    // Makes a row of the cells so far, as `definition` describes them, and opens the next row's first cell.
    void EndRow(const TFilterStyleWORD& definition);

    // Hands the table over, which ends the builder's use.
    std::unique_ptr<TTranslatorPart_Table> Finish();

private:
    void AddUnclaimedCells(std::span<TTableCell> cells);

    TTranslatorDoc& fDoc;
    std::unique_ptr<TTranslatorPart_Table> fTable;
    std::vector<TTableCell> fCells;
};
