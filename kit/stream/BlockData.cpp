/*
 * Holds the body of a chunk in memory as an ordered list of typed entries, and moves it from a
 * stream reader and to a stream writer. Values are turned into bytes and appended by AddData,
 * nested tables by AddChunk, and both then index the new entry. The lookups go through FindBlock
 * and decode the bytes again. Read and Write descend into nested chunks by way of the entries, so
 * a tree of tables keeps its order.
 */
#include "kit/stream/BlockData.h"

#include "kit/stream/BlockStreamReader.h"
#include "kit/stream/BlockStreamWriter.h"

namespace {

// Each number is decoded at the width that its kind implies, so the entry's bytes must have been
// stored at that width.
void WriteEntry(TBlockStreamWriter& writer, const TBlockData& entry)
{
    const int32 id = entry.BlockID();
    ByteCursor value(entry.BlockData());
    switch (entry.BlockKind()) {
    case kBoolBlock: writer.WriteBool(id, value.U8() != 0); break;
    case kInt8Block: writer.WriteInt8(id, value.I8()); break;
    case kInt16Block: writer.WriteInt16(id, value.I16()); break;
    case kInt32Block: writer.WriteInt32(id, value.I32()); break;
    case kFloatBlock: writer.WriteFloat(id, value.F32()); break;
    case kInt64Block: writer.WriteInt64(id, value.I64()); break;
    case kDoubleBlock: writer.WriteDouble(id, value.F64()); break;
    case kStringBlock: writer.WriteString(id, AsText(entry.BlockData())); break;
    case kRawBlock: writer.WriteBytes(id, entry.BlockData()); break;
    // The begin and the end are written even for an entry without a table, so that chunks stay
    // balanced.
    case kChunkBegin:
        writer.BeginChunk(id);
        if (entry.Chunk())
            entry.Chunk()->Write(writer);
        writer.EndChunk(id);
        break;
    default: break;
    }
}

}  // namespace

// Copies of the entry share the one nested table, which is const, instead of copying the tree
// below it. The entry's own bytes stay empty.
TBlockData::TBlockData(int32 id, TBlockDataTable table)
    : fID(id), fKind(kChunkBegin), fChunk(std::make_shared<const TBlockDataTable>(std::move(table)))
{
}

bool TBlockData::operator==(const TBlockData& other) const
{
    if (fID != other.fID || fKind != other.fKind || fData != other.fData)
        return false;
    // Two entries without a table, or sharing one, match by pointer. Otherwise both must have a
    // table, and the contents are compared, level by level.
    return fChunk == other.fChunk || (fChunk && other.fChunk && *fChunk == *other.fChunk);
}

const TBlockData* TBlockDataTable::operator[](int32 index) const
{
    // A negative index turns into a huge size_t, so the one comparison covers both ends of the
    // range.
    return size_t(index) < fEntries.size() ? &fEntries[index] : nullptr;
}

// Covers the count and each entry's id, kind and content in order, so tables that compare equal
// hash alike.
size_t TBlockDataTable::Hash() const
{
    size_t hash = fEntries.size();
    for (const TBlockData& entry : fEntries) {
        // The id takes the upper 32 bits and the kind the lower: id 1 and kind 2 would give
        // 0x100000002.
        hash = CombineHash(hash, uint64(entry.BlockID()) << 32 | entry.BlockKind());
        hash = CombineHash(hash, entry.Chunk() ? entry.Chunk()->Hash()
                                               : std::hash<std::string_view>()(AsText(entry.BlockData())));
    }
    return hash;
}

// The width of T becomes the stored width, so the type passed must match the kind; AddBool passes
// a uint8 for that reason.
template <typename T>
void TBlockDataTable::AddNumber(int32 id, uint32 kind, T value)
{
    uint8 bytes[sizeof(T)];
    StoreLE(bytes, value);
    AddBlock(id, kind, bytes);
}

void TBlockDataTable::AddBool(int32 id, bool value)
{
    AddNumber(id, kBoolBlock, uint8(value));
}

void TBlockDataTable::AddInt16(int32 id, int16 value)
{
    AddNumber(id, kInt16Block, value);
}

void TBlockDataTable::AddInt32(int32 id, int32 value)
{
    AddNumber(id, kInt32Block, value);
}

void TBlockDataTable::AddInt64(int32 id, int64 value)
{
    AddNumber(id, kInt64Block, value);
}

void TBlockDataTable::AddFloat(int32 id, float value)
{
    AddNumber(id, kFloatBlock, value);
}

void TBlockDataTable::AddDouble(int32 id, double value)
{
    AddNumber(id, kDoubleBlock, value);
}

void TBlockDataTable::AddString(int32 id, std::string_view text)
{
    // AddData supplies the closing NUL, so "ab" is held as three bytes.
    AddBlock(id, kStringBlock, AsBytes(UpToNul(text)));
}

void TBlockDataTable::AddBytes(int32 id, ByteSpan bytes)
{
    AddBlock(id, kRawBlock, bytes);
}

void TBlockDataTable::AddChunk(int32 id, TBlockDataTable table)
{
    MakeRoom();
    fEntries.emplace_back(id, std::move(table));
    IndexEntries(fEntries.size() - 1);
}

void TBlockDataTable::AddBlock(int32 id, uint32 kind, ByteSpan bytes)
{
    AddData(id, kind, std::string(AsText(bytes)));
}

void TBlockDataTable::AddData(int32 id, uint32 kind, std::string data)
{
    // Text from AddString, AddBlock or a stream may come without its NUL. One that is there is not
    // doubled.
    if (kind == kStringBlock && !data.ends_with('\0'))
        data += '\0';
    MakeRoom();
    fEntries.emplace_back(id, kind, std::move(data));
    IndexEntries(fEntries.size() - 1);
}

// Most tables, such as the properties of a style sheet, hold a few entries: room for them at once spares
// growing the list entry by entry.
void TBlockDataTable::MakeRoom()
{
    if (fEntries.capacity() == 0)
        fEntries.reserve(kFirstRoom);
}

void TBlockDataTable::RemoveBlocks(int32 id)
{
    std::erase_if(fEntries, [&](const TBlockData& entry) { return entry.BlockID() == id; });
    // Erasing shifts the later entries, so the noted positions no longer hold. They are made anew,
    // or stay empty if the table is now short.
    fFirstPositions.clear();
    IndexEntries(0);
}

// Notes the entries from `from` on, and all of them once the table becomes long.
void TBlockDataTable::IndexEntries(size_t from)
{
    if (fEntries.size() < kIndexedSize)
        return;
    // With 15 entries nothing is noted. The 16th finds the map empty and notes all from 0; the
    // 17th notes only itself.
    if (fFirstPositions.empty())
        from = 0;
    // An id already noted keeps its position, so a repeated id leads to its first entry, just as
    // the walk in FindBlock does.
    for (; from < fEntries.size(); from++)
        fFirstPositions.try_emplace(fEntries[from].BlockID(), int32(from));
}

const TBlockData* TBlockDataTable::FindBlock(int32 id) const
{
    // IndexEntries notes every entry or none, so an id missing from a filled map is not in the
    // table, and no walk is needed.
    if (!fFirstPositions.empty()) {
        const auto found = fFirstPositions.find(id);
        return found != fFirstPositions.end() ? &fEntries[found->second] : nullptr;
    }
    for (const TBlockData& entry : fEntries) {
        if (entry.BlockID() == id)
            return &entry;
    }
    return nullptr;
}

// The kind is checked after the search, so a first entry of another kind hides later ones: with an
// int32 and then a string under one id, the string is not found.
const TBlockData* TBlockDataTable::FindOfKind(int32 id, uint32 kind) const
{
    const TBlockData* entry = FindBlock(id);
    return entry && entry->BlockKind() == kind ? entry : nullptr;
}

template <typename T>
bool TBlockDataTable::FindNumber(int32 id, uint32 kind, T& value) const
{
    const TBlockData* entry = FindOfKind(id, kind);
    if (entry)
        value = ByteCursor(entry->BlockData()).Get<T>();
    return entry != nullptr;
}

bool TBlockDataTable::FindBool(int32 id, bool& value) const
{
    // The stored byte is read apart from `value`, so any nonzero byte counts as true and a failed
    // lookup changes nothing.
    uint8 byte = 0;
    const bool found = FindNumber(id, kBoolBlock, byte);
    if (found)
        value = byte != 0;
    return found;
}

bool TBlockDataTable::FindInt16(int32 id, int16& value) const
{
    return FindNumber(id, kInt16Block, value);
}

bool TBlockDataTable::FindInt32(int32 id, int32& value) const
{
    return FindNumber(id, kInt32Block, value);
}

bool TBlockDataTable::FindInt64(int32 id, int64& value) const
{
    return FindNumber(id, kInt64Block, value);
}

bool TBlockDataTable::FindFloat(int32 id, float& value) const
{
    return FindNumber(id, kFloatBlock, value);
}

bool TBlockDataTable::FindDouble(int32 id, double& value) const
{
    return FindNumber(id, kDoubleBlock, value);
}

bool TBlockDataTable::FindString(int32 id, std::string_view& value) const
{
    const TBlockData* entry = FindOfKind(id, kStringBlock);
    if (entry)
        value = UpToNul(AsText(entry->BlockData()));
    return entry != nullptr;
}

bool TBlockDataTable::FindBytes(int32 id, ByteSpan& value) const
{
    const TBlockData* entry = FindOfKind(id, kRawBlock);
    if (entry)
        value = entry->BlockData();
    return entry != nullptr;
}

const TBlockDataTable* TBlockDataTable::FindChunk(int32 id) const
{
    // The kind needs no check here, as an entry without a table gives null anyway.
    const TBlockData* entry = FindBlock(id);
    return entry ? entry->Chunk() : nullptr;
}

status_t TBlockDataTable::Write(TBlockStreamWriter& writer) const
{
    // No single write is checked; the writer's error state, asked once at the end, is the result.
    for (const TBlockData& entry : fEntries)
        WriteEntry(writer, entry);
    return writer.Error();
}

status_t TBlockDataTable::Read(TBlockStreamReader& reader)
{
    if (!reader.AtChunkBegin())
        return reader.Fail();
    // Entries are added behind those the table already has. For a nested chunk AddBlockFromStream
    // calls Read on a new table, one call deeper for each level.
    return reader.ForEachBlock([&](int32) { AddBlockFromStream(reader); });
}

status_t TBlockDataTable::AddBlockFromStream(TBlockStreamReader& reader)
{
    const int32 id = reader.BlockID();
    const uint32 kind = reader.BlockKind();
    switch (kind) {
    case kBoolBlock:
        if (bool value = false; reader.ReadBool(&value) == B_OK)
            AddBool(id, value);
        break;
    case kInt16Block:
        if (int16 value = 0; reader.ReadInt16(&value) == B_OK)
            AddInt16(id, value);
        break;
    // ReadPayload gives no status of its own, so the reader's error is asked after it, and a
    // payload that failed is not added.
    case kInt32Block:
    case kFloatBlock:
    case kInt64Block:
    case kDoubleBlock:
    case kStringBlock:
    case kRawBlock:
        // These are held just as the stream stores them.
        if (std::string payload = reader.ReadPayload(); reader.Error() == B_OK)
            AddData(id, kind, std::move(payload));
        break;
    // The nested table is filled first and appended only if all of it was read. An error inside
    // drops it, while entries added earlier stay.
    case kChunkBegin:
        if (TBlockDataTable table; table.Read(reader) == B_OK)
            AddChunk(id, std::move(table));
        break;
    default: break;
    }
    return reader.Error();
}
