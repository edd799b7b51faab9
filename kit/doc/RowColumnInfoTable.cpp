/*
 * Keeps row or column sizes and styles in the order of their adding, and stores them as a series
 * of chunks. While the indexes strictly ascend, a search halves the entry list itself; the first
 * index that does not makes AddInfo build a map, which serves the searches from then on. The
 * setters for single indexes go through EntryFor, which finds or appends an entry. Write puts out
 * the default before the entries, and Read takes in one chunk per call.
 */
#include "kit/doc/RowColumnInfoTable.h"

#include "kit/doc/ModelSupport.h"

#include <algorithm>

namespace {

// The index under which the default is stored.
constexpr int32 kDefaultIndex = -1;

constexpr int32 kEntriesPerReport = 1000;

void WriteEntry(TBlockStreamWriter& writer, int32 chunkID, int32 index, float width, const TStyleRef& style)
{
    writer.BeginChunk(chunkID);
    writer.WriteInt32(kIndexID, index);
    writer.WriteFloat(kValueID, width);
    style.Write(writer);
    writer.EndChunk(chunkID);
}

}  // namespace

void TRowColumnInfoTable::AddInfo(int32 index, float width, TStyleRef style)
{
    // An equal index counts as out of order too. With entries 2 and 5, adding another 5 builds the
    // map {2: 0, 5: 1}; try_emplace then refuses position 2 for it, so the first 5 stays the one
    // found.
    if (fInOrder && !fEntries.empty() && index <= fEntries.back().index) {
        fInOrder = false;
        for (size_t position = 0; position < fEntries.size(); position++)
            fFirstEntry.try_emplace(fFirstEntry.end(), fEntries[position].index, position);
    }
    // Must come before the append, while the size is still the new entry's position.
    if (!fInOrder)
        fFirstEntry.try_emplace(index, fEntries.size());
    fEntries.push_back({index, width, std::move(style)});
}

void TRowColumnInfoTable::SetWidth(int32 index, float width)
{
    if (width != fDefaultWidth)
        EntryFor(index).width = width;
}

void TRowColumnInfoTable::SetStyle(int32 index, TStyleRef style)
{
    if (style.Get() != DefaultStyle())
        EntryFor(index).style = std::move(style);
}

void TRowColumnInfoTable::SetInfo(int32 index, float width, TStyleRef style)
{
    EntryFor(index) = {index, width, std::move(style)};
}

float TRowColumnInfoTable::GetWidth(int32 index) const
{
    const TRowColInfo* entry = Find(index);
    return entry ? entry->width : fDefaultWidth;
}

const TTranslatorStyle* TRowColumnInfoTable::GetStyle(int32 index) const
{
    const TRowColInfo* entry = Find(index);
    return entry ? entry->style.Get() : nullptr;
}

const TRowColInfo* TRowColumnInfoTable::GetItem(int32 position) const
{
    return ItemAt(fEntries, position);
}

// The reference lasts only until the next append, which may move the entries.
TRowColInfo& TRowColumnInfoTable::EntryFor(int32 index)
{
    const TRowColInfo* entry = Find(index);
    if (!entry) {
        AddInfo(index, fDefaultWidth, {});
        entry = Find(index);
    }
    return fEntries[size_t(entry - fEntries.data())];
}

const TRowColInfo* TRowColumnInfoTable::Find(int32 index) const
{
    if (fInOrder)
        return FindInOrder(index);
    const auto found = fFirstEntry.find(index);
    return found == fFirstEntry.end() ? nullptr : &fEntries[found->second];
}

const TRowColInfo* TRowColumnInfoTable::FindInOrder(int32 index) const
{
    const auto found = std::ranges::lower_bound(fEntries, index, {}, &TRowColInfo::index);
    return found != fEntries.end() && found->index == index ? &*found : nullptr;
}

status_t TRowColumnInfoTable::Write(TBlockStreamWriter& writer, const TTranslatorDoc& doc,
                                    int32 chunkID) const
{
    WriteEntry(writer, chunkID, kDefaultIndex, fDefaultWidth, fDefaultStyle);
    for (int32 i = 0; i < CountItems(); i++) {
        // With 4000 entries, the first report comes at i = 1000 and gives 1001 / 4000, about 0.25;
        // a table of up to 1000 entries sends none.
        if (i != 0 && i % kEntriesPerReport == 0)
            doc.SendProgress(std::nullopt, float(i + 1) / float(CountItems()));
        WriteEntry(writer, chunkID, fEntries[i].index, fEntries[i].width, fEntries[i].style);
    }
    return writer.Error();
}

status_t TRowColumnInfoTable::Read(TBlockStreamReader& reader, const TTranslatorDoc* doc)
{
    // These values stand in for absent blocks: without an index the chunk sets the default, and
    // without a width it gets 72, whatever default the table has.
    TRowColInfo entry = {kDefaultIndex, kDefaultWidth};
    reader.ForEachBlock([&](int32 id) {
        switch (id) {
        case kIndexID: reader.ReadInt32(&entry.index); break;
        case kValueID: reader.ReadFloat(&entry.width); break;
        case kStyleID:
        case kStyleIndexID: entry.style.Read(reader, StylesOf(doc)); break;
        }
    });

    if (entry.index < 0) {
        SetDefaultWidth(entry.width);
        SetDefaultStyle(std::move(entry.style));
    } else {
        AddInfo(entry.index, entry.width, std::move(entry.style));
    }
    return reader.Error();
}
