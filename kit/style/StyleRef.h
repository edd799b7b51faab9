#pragma once

#include "kit/style/TranslatorStyle.h"

#include <utility>

// How a run, a cell or a frame holds its style, if it has one: it owns a free-standing style, and only points
// to one that belongs to a style sheet, which must then outlive it.
class TStyleRef {
public:
    TStyleRef() = default;
    TStyleRef(TTranslatorStyle* ofSheet) : fObserved(ofSheet) {}
    TStyleRef(std::unique_ptr<TTranslatorStyle> freeStanding) : fOwned(std::move(freeStanding)) {}

    TTranslatorStyle* Get() const { return fOwned ? fOwned.get() : fObserved; }
    TTranslatorStyle* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Hands over the style if this owns it, and goes on pointing to it.
    std::unique_ptr<TTranslatorStyle> Disown()
    {
        fObserved = Get();
        return std::move(fOwned);
    }

    // Writes the style's own form, and nothing if there is none.
    status_t Write(TBlockStreamWriter& writer) const;

    // Takes the style from the reader's current block, which is a whole style or an index into `sheet`. An
    // index that names nothing gives no style; without a sheet an index is ignored.
    status_t Read(TBlockStreamReader& reader, const TTranslatorStylesTable* sheet);

private:
    std::unique_ptr<TTranslatorStyle> fOwned;
    TTranslatorStyle* fObserved = nullptr;
};
