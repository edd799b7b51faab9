#pragma once

#include "kit/doc/ItemAt.h"
#include "kit/doc/TranslatorDoc.h"
#include "kit/stream/BlockIDs.h"
#include "kit/stream/BlockStreamReader.h"
#include "kit/stream/BlockStreamWriter.h"

// What the classes of the model share in their implementations.

// What the pointer at `index` owns; null when out of range.
template <typename T>
T* OwnedItemAt(const std::vector<std::unique_ptr<T>>& items, int32 index)
{
    return size_t(index) < items.size() ? items[index].get() : nullptr;
}

// The four-character code in the current block; 0 after a failure.
inline uint32 ReadCode(TBlockStreamReader& reader)
{
    int32 code = 0;
    reader.ReadInt32(&code);
    return uint32(code);
}

inline void WriteCode(TBlockStreamWriter& writer, int32 id, uint32 code)
{
    writer.WriteInt32(id, int32(code));
}

inline void WriteStringIfSet(TBlockStreamWriter& writer, int32 id, const std::optional<std::string>& text)
{
    if (text)
        writer.WriteString(id, *text);
}

inline const TTranslatorStylesTable* StylesOf(const TTranslatorDoc* doc)
{
    return doc ? &doc->StylesTable() : nullptr;
}
