#pragma once

#include "kit/style/StyleRef.h"

#include <map>
#include <vector>

class TBlockStreamReader;
class TBlockStreamWriter;
class TTranslatorDoc;

// The size and style of one row or column. The width of a row is its height.
struct TRowColInfo {
    int32 index;
    float width;
    TStyleRef style;
};

// The formatting of a spreadsheet's rows or of its columns: a default, and entries in the order in
// which they were added. Where several entries have one index, the first is the one that is found
// and changed. Styles are kept as given, not registered.
class TRowColumnInfoTable {
public:
    static constexpr float kDefaultWidth = 72;

    float DefaultWidth() const { return fDefaultWidth; }
    void SetDefaultWidth(float width) { fDefaultWidth = width; }

    const TTranslatorStyle* DefaultStyle() const { return fDefaultStyle.Get(); }
    void SetDefaultStyle(TStyleRef style) { fDefaultStyle = std::move(style); }

    // Appends an entry, whether or not the index has one.
    void AddInfo(int32 index, float width, TStyleRef style);

    // Change the index's entry, or append one. SetWidth and SetStyle do nothing when they are given
    // the default.
    void SetWidth(int32 index, float width);
    void SetStyle(int32 index, TStyleRef style);
    void SetInfo(int32 index, float width, TStyleRef style);

    // An index without an entry has the default width and no style.
    float GetWidth(int32 index) const;
    const TTranslatorStyle* GetStyle(int32 index) const;
    // The index's entry, the first where it has several; null where it has none. For a caller that needs
    // both the width and the style, one search instead of two.
    const TRowColInfo* Find(int32 index) const;

    // The entries by position; null out of range.
    int32 CountItems() const { return int32(fEntries.size()); }
    const TRowColInfo* GetItem(int32 position) const;

    // Writes one chunk with the given id for the default and one for each entry, reporting progress
    // through `doc`.
    status_t Write(TBlockStreamWriter& writer, const TTranslatorDoc& doc, int32 chunkID) const;

    // Reads the one such chunk that the reader's current block begins. Without a document, references to
    // its style sheet are ignored.
    status_t Read(TBlockStreamReader& reader, const TTranslatorDoc* doc);

private:
    TRowColInfo& EntryFor(int32 index);
    const TRowColInfo* FindInOrder(int32 index) const;

    float fDefaultWidth = kDefaultWidth;
    TStyleRef fDefaultStyle;
    std::vector<TRowColInfo> fEntries;
    // Entries nearly always come in ascending order of their indexes, and are then searched by halving. The
    // first that does not is what starts this index of the first entry of each index.
    bool fInOrder = true;
    std::map<int32, size_t> fFirstEntry;
};
