/*
 * Pools formatting properties and carries lists of them to and from stream chunks. AddProperty and
 * Read only append, so an index handed out earlier keeps naming the same property. The multimap
 * goes from hash to index and holds one entry for each distinct property, and Find settles
 * collisions by comparing.
 */
#include "kit/style/TransProperty.h"

#include "kit/stream/BlockIDs.h"
#include "kit/stream/BlockStreamReader.h"
#include "kit/stream/BlockStreamWriter.h"

namespace {

size_t HashOf(const TTransProperty& property)
{
    return CombineHash(property.Hash(), property.Kind());
}

}  // namespace

status_t WritePropertyList(TBlockStreamWriter& writer, const std::vector<TTransProperty>& properties)
{
    writer.BeginChunk(kPropertiesID);
    writer.WriteInt32(kCountID, int32(properties.size()));
    for (const TTransProperty& property : properties) {
        writer.BeginChunk(property.Kind());
        property.Write(writer);
        writer.EndChunk(property.Kind());
    }
    return writer.EndChunk(kPropertiesID);
}

status_t ReadPropertyList(TBlockStreamReader& reader, std::vector<TTransProperty>& properties)
{
    return reader.ForEachBlock([&](int32 id) {
        // The count that WritePropertyList puts first begins no chunk, so it is passed over and
        // the list grows by the chunks that are really there.
        if (reader.AtChunkBegin())
            properties.emplace_back(id).Read(reader);
    });
}

int32 TTransPropertyMgr::AddProperty(TTransProperty property)
{
    const size_t hash = HashOf(property);
    if (const std::optional<int32> index = Find(property, hash))
        return *index;
    fProperties.push_back(std::move(property));
    return fIndexesByHash.emplace(hash, int32(fProperties.size()) - 1)->second;
}

std::optional<int32> TTransPropertyMgr::Find(const TTransProperty& property, size_t hash) const
{
    for (auto [at, end] = fIndexesByHash.equal_range(hash); at != end; ++at) {
        if (fProperties[at->second] == property)
            return at->second;
    }
    return std::nullopt;
}

status_t TTransPropertyMgr::Write(TBlockStreamWriter& writer) const
{
    return WritePropertyList(writer, fProperties);
}

status_t TTransPropertyMgr::Read(TBlockStreamReader& reader)
{
    if (!reader.AtChunkBegin())
        return reader.Fail();

    // With five pooled and three read, the loop indexes 5, 6 and 7. If 6 equals 2, it keeps its
    // slot but gets no hash entry, so AddProperty goes on answering 2.
    size_t index = fProperties.size();
    ReadPropertyList(reader, fProperties);
    for (; index < fProperties.size(); index++) {
        const size_t hash = HashOf(fProperties[index]);
        if (!Find(fProperties[index], hash))
            fIndexesByHash.emplace(hash, int32(index));
    }
    return reader.Error();
}
