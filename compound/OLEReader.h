#pragma once

#include "compound/OLEEntry.h"
#include "compound/OLEEntryReader.h"
#include "platform/support/DataIO.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

// A compound file opened for reading. The header, the FAT and the directory are loaded at once; a stream's
// chain is followed only when the stream is opened, so damage to the other streams does no harm.
//
// The first failure is kept, and shared with all entry readers: the status of the file, or B_ERROR when the
// file is too short or contradicts itself. A file without the signature gives B_OK and no entries.
class TOLEReader {
public:
    // Where FindEntry looks when the root storage has no entry of the name.
    enum class Fallback {
        kFewestLinks,     // the entry nearest to the root; previous siblings before next ones before children
        kDirectoryOrder,  // the entry with the lowest number
    };

    // `file` stays the caller's and outlives the reader.
    explicit TOLEReader(BPositionIO* file);
    TOLEReader(const TOLEReader&) = delete;
    TOLEReader& operator=(const TOLEReader&) = delete;

    status_t Error() const { return fStatus; }

    // Every slot of the directory counts, used or not. Names keep only their printable ASCII characters.
    int32 Entries() const { return int32(fEntries.size()); }

    // Null for an index out of range.
    const TOLEEntry* Entry(int32 index) const;

    // The number of an entry that has one of `names`, spelt exactly or else in another case. The entries of
    // the root storage win, the one with the lowest number first, so that a document's own streams hide those
    // of documents embedded in it.
    std::optional<int32> FindEntry(std::initializer_list<std::string_view> names, Fallback fallback) const;

    // Loads an entry's stream; null for an index out of range. A stream that cannot be read whole sets the
    // status and comes back empty. The result must not outlive this reader.
    std::unique_ptr<TOLEEntryReader> GetEntryReader(int32 index);

    // Trace the sectors that hold the FAT and the mini-FAT, and those two tables.
    void DumpBlocks() const;
    void DumpIndexes() const;

private:
    friend class TOLEEntryReader;

    struct Slot {
        TOLEEntry entry;
        int32 firstBlock = kEndOfChain;
    };

    static Slot ParseSlot(ByteSpan bytes);

    void Fail(status_t status);
    void read_bytes(int64 offset, std::span<uint8> bytes);
    ByteBuffer ReadSector(int32 sector);

    void LoadTables();
    void LoadFatSectorList(ByteSpan inHeader, int32 count, int32 difatSector);
    void LoadIndex(const TInt32Table& sectors, TInt32Table& index);
    void LoadDirectory(int32 firstSector);

    bool get_block_list(int32 first, TInt32Table& blocks) const;
    bool get_small_block_list(int32 first, TInt32Table& blocks) const;
    void ListBlocks(Slot& slot) const;
    std::optional<int64> BlockOffset(const TOLEEntry& entry, int32 index) const;
    TOLEStreamBytes LoadStream(Slot& slot);

    std::vector<int32> LinkedEntries(int32 start, bool intoStorages) const;

    BPositionIO* fFile;
    int64 fFileSize = 0;
    status_t fStatus = B_OK;
    TInt32Table fFatSectors;
    TInt32Table fFat;
    TInt32Table fMiniFatSectors;
    TInt32Table fMiniFat;
    std::vector<Slot> fEntries;
};
