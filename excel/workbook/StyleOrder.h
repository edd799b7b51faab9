#pragma once

#include "kit/style/TranslatorStylesTable.h"

#include <vector>

// Visits each style of a sheet at most once, and after the apply style and base style that it builds on.
// A link that closes a cycle is not followed, nor one at the end of an absurdly long chain.
class TStyleOrder {
public:
    explicit TStyleOrder(const TTranslatorStylesTable& styles) : fStyles(styles), fSeen(styles.CountItems())
    {
    }

    // Calls `visit` for the style at `index` and those it builds on, as far as they are `wanted` and have
    // not been visited. The links of a style that is not wanted are not followed.
    template <typename Predicate, typename Visitor>
    void Visit(int32 index, const Predicate& wanted, const Visitor& visit, int32 depth = 0)
    {
        const TTranslatorStyle* style = fStyles[index];
        if (!style || fSeen[index] || depth > kMaxDepth)
            return;
        fSeen[index] = true;
        if (!wanted(*style))
            return;
        if (int32 apply = 0; style->GetApplyStyleIndex(apply))
            Visit(apply, wanted, visit, depth + 1);
        if (int32 base = 0; style->GetBaseStyleIndex(base))
            Visit(base, wanted, visit, depth + 1);
        visit(*style);
    }

private:
    static constexpr int32 kMaxDepth = 64;

    const TTranslatorStylesTable& fStyles;
    std::vector<bool> fSeen;
};
