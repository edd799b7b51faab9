#include "excel/export/ParsedFormulas.h"

#include <algorithm>
#include <functional>

void TParsedFormulas::Add(const TTranslatorCell_SS& cell, ByteSpan tokens)
{
    fSorted = fSorted && (fEntries.empty() || std::less{}(fEntries.back().cell, &cell));
    fEntries.push_back({&cell, fTokens.size(), tokens.size()});
    fTokens.insert(fTokens.end(), tokens.begin(), tokens.end());
}

std::optional<ByteSpan> TParsedFormulas::Find(const TTranslatorCell_SS& cell)
{
    if (!fSorted) {
        std::ranges::sort(fEntries, std::less{}, &Entry::cell);
        fSorted = true;
    }
    const auto found = std::ranges::lower_bound(fEntries, &cell, std::less{}, &Entry::cell);
    if (found == fEntries.end() || found->cell != &cell)
        return std::nullopt;
    return ByteSpan(fTokens).subspan(found->offset, found->size);
}
