#include "kit/style/TranslatorStylesTable.h"

#include "kit/stream/BlockIDs.h"
#include "kit/stream/BlockStreamReader.h"
#include "kit/stream/BlockStreamWriter.h"

namespace {

constexpr int32 kStylesID = 'styA';

}  // namespace

int32 TTranslatorStylesTable::AddStyle(TStyleRef& style)
{
    if (!style)
        return kNoStyleIndex;
    if (style->StyleSheet())
        return style->Index();

    if (fFrozen) {
        style->SetStyleSheet(this, kNoStyleIndex);
        return kNoStyleIndex;
    }
    std::unique_ptr<TTranslatorStyle> owned = style.Disown();
    // A free-standing style that someone else owns is not ours to keep, so the sheet takes a copy.
    style = AddStyle(owned ? std::move(owned) : std::make_unique<TTranslatorStyle>(*style.Get()));
    return style->Index();
}

TTranslatorStyle* TTranslatorStylesTable::AddStyle(std::unique_ptr<TTranslatorStyle> style)
{
    style->SetStyleSheet(this, CountItems());
    return fStyles.emplace_back(std::move(style)).get();
}

TTranslatorStyle* TTranslatorStylesTable::ShareStyle(TTranslatorStyle style)
{
    // Pooled, equal properties have equal indexes.
    style.SetStyleSheet(this, CountItems());
    size_t hash = style.fAttributes.Hash();
    for (const int32 index : style.fPoolIndexes)
        hash = CombineHash(hash, index);

    for (auto [at, end] = fSharedByHash.equal_range(hash); at != end; ++at) {
        if (at->second->fPoolIndexes == style.fPoolIndexes && at->second->fAttributes == style.fAttributes)
            return at->second;
    }
    TTranslatorStyle* entry = AddStyle(std::make_unique<TTranslatorStyle>(std::move(style)));
    if (!entry->HasStyleName())
        fSharedByHash.emplace(hash, entry);
    return entry;
}

int32 TTranslatorStylesTable::AddProperty(TTransProperty property)
{
    return fFrozen ? kNoStyleIndex : fPool.AddProperty(std::move(property));
}

status_t TTranslatorStylesTable::Write(TBlockStreamWriter& writer)
{
    fFrozen = true;
    writer.BeginChunk(kStyleSheetID);
    fPool.Write(writer);
    writer.BeginChunk(kStylesID);
    writer.WriteInt32(kCountID, CountItems());
    for (const auto& style : fStyles)
        style->Write(writer);
    writer.EndChunk(kStylesID);
    return writer.EndChunk(kStyleSheetID);
}

status_t TTranslatorStylesTable::Read(TBlockStreamReader& reader)
{
    if (!reader.AtChunkBegin() || reader.BlockID() != kStyleSheetID)
        return reader.Fail();
    reader.ForEachBlock([&](int32 id) {
        if (id == kPropertiesID)
            fPool.Read(reader);
        else if (id == kStylesID)
            ReadStyles(reader);
    });
    // A pool after the styles may give positions to indexes that named nothing.
    for (const auto& style : fStyles)
        style->IndexProperties();
    return reader.Error();
}

status_t TTranslatorStylesTable::ReadStyles(TBlockStreamReader& reader)
{
    if (!reader.AtChunkBegin())
        return reader.Fail();
    return reader.ForEachBlock([&](int32 id) {
        if (id == kStyleID)
            AddStyle(std::make_unique<TTranslatorStyle>())->Read(reader);
    });
}
