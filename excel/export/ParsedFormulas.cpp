/*
 * Stores formula tokens end to end in one buffer and finds a cell's share by trying the entry
 * after the last hit, then by a binary search over the cells' addresses.
 */
#include "excel/export/ParsedFormulas.h"

#include <algorithm>
#include <functional>

void TParsedFormulas::Add(const TTranslatorCell_SS& cell, ByteSpan tokens)
{
    // The offset is taken before the tokens are appended. Offsets, unlike spans, stay valid when
    // the buffer grows.
    fEntries.push_back({&cell, fTokens.size(), tokens.size()});
    fTokens.insert(fTokens.end(), tokens.begin(), tokens.end());
}

std::optional<ByteSpan> TParsedFormulas::Find(const TTranslatorCell_SS& cell)
{
    // Cells are mostly stored in the order in which they are written, so the next entry is tried first.
    size_t found = fNext;
    if (found >= fEntries.size() || fEntries[found].cell != &cell) {
        // The index is sorted at the first miss, and again only if entries were added since.
        if (fByCell.size() != fEntries.size()) {
            fByCell.resize(fEntries.size());
            for (size_t index = 0; index < fEntries.size(); index++)
                fByCell[index] = index;
            std::ranges::sort(fByCell, std::less{}, [this](size_t index) { return fEntries[index].cell; });
        }
        const auto place = std::ranges::lower_bound(fByCell, &cell, std::less{},
                                                    [this](size_t index) { return fEntries[index].cell; });
        if (place == fByCell.end() || fEntries[*place].cell != &cell)
            return std::nullopt;
        found = *place;
    }
    fNext = found + 1;
    const Entry& entry = fEntries[found];
    return ByteSpan(fTokens).subspan(entry.offset, entry.size);
}
