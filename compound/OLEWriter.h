#pragma once

#include "compound/BlockManagers.h"
#include "compound/OLEEntry.h"
#include "compound/OLEEntryWriter.h"
#include "platform/support/DataIO.h"

#include <deque>

// Writes a compound file: create and link the entries, write their streams in any order, then call
// DocumentComplete once. The output is not touched before a stream needs sectors. After the first failure
// nothing more is written.
class TOLEWriter {
public:
    // Where the file ends if its last sector is not full. Some readers insist on whole sectors.
    enum class Ending { kLastByte, kWholeSector };

    // `output` stays the caller's and outlives the writer. The root entry exists from the start.
    explicit TOLEWriter(BPositionIO* output);
    TOLEWriter(const TOLEWriter&) = delete;
    TOLEWriter& operator=(const TOLEWriter&) = delete;

    status_t Error() const { return fStatus; }

    // Adds an entry and gives its number. The name is ASCII and at most 31 characters long.
    int32 NewEntry(int8 type, std::string_view name);

    // Also make the new entry the child, next sibling or previous sibling of the existing entry `of`. The
    // directory is neither sorted nor balanced: it is what the caller links.
    int32 NewChildEntry(int8 type, std::string_view name, int32 of);
    int32 NewNextEntry(int8 type, std::string_view name, int32 of);
    int32 NewPrevEntry(int8 type, std::string_view name, int32 of);

    // Both belong to this writer; null for an index out of range.
    TOLEEntry* Entry(int32 index);
    TOLEEntryWriter* EntryWriter(int32 index);

    // Writes the small streams, the directory, the allocation tables and the header, and flushes the output.
    // Gives the first failure of the whole file.
    [[nodiscard]] status_t DocumentComplete(Ending ending = Ending::kLastByte);

    TSmallBlockManager* SmallBlockMgr() { return &fSmallBlocks; }
    TBigBlockManager* BigBlockMgr() { return &fBigBlocks; }

private:
    friend class TBlockIndexTable;
    friend class TOLEEntryWriter;

    void Fail(status_t status);
    void write_bytes(ByteSpan bytes);
    void seek(int64 offset);
    // Writes zeros from the end of the file to `end`.
    void write_zeros(int64 end);
    void seek_block(int32 sector) { seek(SectorOffset(sector)); }

    void FlushEntries();
    void FlushDifat();
    void write_header_block();

    BPositionIO* fOutput;
    status_t fStatus = B_OK;
    int64 fEnd = 0;         // the furthest offset written or sought
    bool fResized = false;  // whether the output's size has been set
    TBigBlockManager fBigBlocks;
    TSmallBlockManager fSmallBlocks;
    TInt32Table fDirectorySectors;
    TInt32Table fDifatSectors;
    std::deque<TOLEEntry> fEntries;
    std::deque<TOLEEntryWriter> fEntryWriters;
};
