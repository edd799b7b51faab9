#pragma once

#include "kit/doc/TranslatorCell_SS.h"
#include "platform/support/Bytes.h"

#include <optional>
#include <vector>

// The tokens of formulas that were parsed before the cells are written, when what formulas need of the
// workbook's tables is collected, so that each formula is parsed once. Only tokens that no table decides are
// kept: those of formulas that name no defined name, add-in function or other sheet.
class TParsedFormulas {
public:
    // The cells outlive the table. Each cell is added at most once, and all before the first Find.
    void Add(const TTranslatorCell_SS& cell, ByteSpan tokens);

    // Null for a cell that was not added. The tokens last as long as the table.
    std::optional<ByteSpan> Find(const TTranslatorCell_SS& cell);

private:
    struct Entry {
        const TTranslatorCell_SS* cell;
        size_t offset;  // in fTokens
        size_t size;
    };

    std::vector<Entry> fEntries;  // in the order in which they were added
    ByteBuffer fTokens;
    size_t fNext = 0;             // the entry after the one found last
    std::vector<size_t> fByCell;  // the entries in the order of their cells' addresses, once needed
};
