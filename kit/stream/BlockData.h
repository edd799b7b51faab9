#pragma once

#include "kit/stream/BlockFormat.h"
#include "platform/support/Bytes.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TBlockDataTable;
class TBlockStreamReader;
class TBlockStreamWriter;

// One entry of a TBlockDataTable: a typed value, or a nested table. It never changes once made.
class TBlockData {
public:
    // Numbers are held little-endian at their own width, and a string with its NUL.
    TBlockData(int32 id, uint32 kind, std::string data) : fID(id), fKind(kind), fData(std::move(data)) {}
    TBlockData(int32 id, TBlockDataTable table);

    int32 BlockID() const { return fID; }
    uint32 BlockKind() const { return fKind; }
    ByteSpan BlockData() const { return AsBytes(fData); }
    int32 BlockDataSize() const { return int32(fData.size()); }
    // Null unless the entry is a chunk.
    const TBlockDataTable* Chunk() const { return fChunk.get(); }

    bool operator==(const TBlockData& other) const;

private:
    int32 fID;
    uint32 fKind;
    std::string fData;
    std::shared_ptr<const TBlockDataTable> fChunk;
};

// An ordered list of typed entries, stored as the body of one chunk. Ids may repeat, and entries that the
// program does not know survive a read and a write.
class TBlockDataTable {
public:
    int32 CountItems() const { return int32(fEntries.size()); }
    // Null when out of range.
    const TBlockData* operator[](int32 index) const;

    bool operator==(const TBlockDataTable& other) const { return fEntries == other.fEntries; }
    size_t Hash() const;

    // Each appends one entry.
    void AddBool(int32 id, bool value);
    void AddInt16(int32 id, int16 value);
    void AddInt32(int32 id, int32 value);
    void AddInt64(int32 id, int64 value);
    void AddFloat(int32 id, float value);
    void AddDouble(int32 id, double value);
    void AddString(int32 id, std::string_view text);
    void AddBytes(int32 id, ByteSpan bytes);
    void AddChunk(int32 id, TBlockDataTable table);
    void AddBlock(int32 id, uint32 kind, ByteSpan bytes);

    // Removes every entry with the id.
    void RemoveBlocks(int32 id);

    // Each looks only at the first entry with the id, and leaves `value` alone unless that has the kind asked
    // for. Pointers and views are valid until the table is next changed.
    const TBlockData* FindBlock(int32 id) const;
    bool FindBool(int32 id, bool& value) const;
    bool FindInt16(int32 id, int16& value) const;
    bool FindInt32(int32 id, int32& value) const;
    bool FindInt64(int32 id, int64& value) const;
    bool FindFloat(int32 id, float& value) const;
    bool FindDouble(int32 id, double& value) const;
    bool FindString(int32 id, std::string_view& value) const;
    bool FindBytes(int32 id, ByteSpan& value) const;
    const TBlockDataTable* FindChunk(int32 id) const;

    // Writes the entries; the caller writes the chunk around them.
    status_t Write(TBlockStreamWriter& writer) const;
    // Appends the body of the chunk that the reader's current block begins; B_ERROR if it begins none.
    status_t Read(TBlockStreamReader& reader);
    // Appends the reader's current block, unless it is of a kind that tables do not keep.
    status_t AddBlockFromStream(TBlockStreamReader& reader);

private:
    template <typename T>
    void AddNumber(int32 id, uint32 kind, T value);
    template <typename T>
    bool FindNumber(int32 id, uint32 kind, T& value) const;
    const TBlockData* FindOfKind(int32 id, uint32 kind) const;
    // Appends an entry that takes the storage of `data`.
    void AddData(int32 id, uint32 kind, std::string data);
    void MakeRoom();
    void IndexEntries(size_t from);

    static constexpr size_t kFirstRoom = 4;

    // Real tables have a handful of entries and are searched from the start. A longer one, which only a
    // stream made to be slow has, keeps where each id first stands, so that a lookup never walks it.
    static constexpr size_t kIndexedSize = 16;

    std::vector<TBlockData> fEntries;
    std::unordered_map<int32, int32> fFirstPositions;  // empty while the table is short
};

// Folds `value` into a running hash.
constexpr size_t CombineHash(size_t hash, size_t value)
{
    constexpr size_t kLargePrime = 1099511628211U;
    return (hash ^ value) * kLargePrime;
}
