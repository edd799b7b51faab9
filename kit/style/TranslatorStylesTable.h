#pragma once

#include "kit/style/StyleRef.h"

// A document's style sheet. It owns its styles, whose addresses and indexes never change, and one pool with
// all their properties. It is written once, before anything that refers to its styles, and is frozen from
// then on.
class TTranslatorStylesTable {
public:
    TTranslatorStylesTable() = default;
    TTranslatorStylesTable(const TTranslatorStylesTable&) = delete;
    TTranslatorStylesTable& operator=(const TTranslatorStylesTable&) = delete;

    int32 CountItems() const { return int32(fStyles.size()); }
    // Null when out of range.
    TTranslatorStyle* operator[](int32 index) const
    {
        return size_t(index) < fStyles.size() ? fStyles[index].get() : nullptr;
    }

    // Takes over the style that `style` owns and returns its index; `style` goes on pointing to it. A style
    // that has a sheet already only gives its index. A frozen sheet leaves the style with `style` and drops
    // its properties; that, and no style, give kNoStyleIndex.
    int32 AddStyle(TStyleRef& style);

    // For importers, while the sheet is not frozen: add a free-standing style and return the sheet's entry.
    // ShareStyle returns the same entry for equal styles without a name, so that entry must not be changed.
    TTranslatorStyle* AddStyle(std::unique_ptr<TTranslatorStyle> style);
    TTranslatorStyle* ShareStyle(TTranslatorStyle style);

    // The property's index in the pool, or kNoStyleIndex once frozen.
    int32 AddProperty(TTransProperty property);
    // Null when out of range.
    const TTransProperty* IndexToProperty(int32 index) const { return fPool[index]; }
    int32 CountPoolProperties() const { return fPool.CountItems(); }

    status_t Write(TBlockStreamWriter& writer);
    // Append what the chunk at the reader's current block holds. They fail the reader if it is not their
    // chunk.
    status_t Read(TBlockStreamReader& reader);
    status_t ReadStyles(TBlockStreamReader& reader);

private:
    std::vector<std::unique_ptr<TTranslatorStyle>> fStyles;
    std::unordered_multimap<size_t, TTranslatorStyle*> fSharedByHash;
    TTransPropertyMgr fPool;
    bool fFrozen = false;
};
