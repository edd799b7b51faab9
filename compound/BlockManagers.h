#pragma once

#include "compound/Int32Table.h"

class TOLEWriter;

// An allocation table being built: for each block the next one of its chain. Blocks are never given back.
class TBlockIndexTable {
public:
    // Lengthens the table by one sector's worth of free values, which will be written at `sector`.
    void AddBlock(int32 sector);

    // The value for block `index`; null beyond the table. Valid until the table is lengthened.
    int32* FindIndexEntry(int32 index);

    // The first free block, or -1.
    int32 FindUnusedIndex() const;

    // Marks the first free block, of which there is one, with `value`, and gives its number.
    int32 TakeUnusedIndex(int32 value);

    void FlushBlocks(TOLEWriter* writer) const;

    // The sectors of the table itself.
    const TInt32Table& BlockList() const { return fSectors; }

private:
    void AllocateIndexBlock();

    TInt32Table fSectors;
    TInt32Table fValues;
    int32 fFirstFree = 0;
};

// The FAT. Hands out the file's sectors in order, keeping every 128th for the table itself.
class TBigBlockManager : public TBlockIndexTable {
public:
    TBigBlockManager();

    // A sector that starts a chain, and one that continues the chain ending at `previous`.
    int32 NewBigBlock();
    int32 AppendBigBlock(int32 previous);

    // Lengthens `chain`, which may be empty, by one sector and gives that sector.
    int32 ExtendChain(TInt32Table& chain);

    // Sets aside the sectors that list the FAT sectors for which the header has no room. Nothing may be
    // allocated afterwards.
    TInt32Table NewDifatBlocks();

    void FlushBigBlocksIndex(TOLEWriter* writer) const { FlushBlocks(writer); }

private:
    int32 Allocate(int32 value);
    void AddFatBlock();
};

// The mini-FAT. Hands out the blocks of the mini stream in order.
class TSmallBlockManager {
public:
    // The table's own sectors come from `bigBlocks`, which outlives it.
    explicit TSmallBlockManager(TBigBlockManager* bigBlocks) : fBigBlocks(bigBlocks) {}

    // A block that starts a chain, and one that continues the chain ending at `previous`.
    int32 NewSmallBlock();
    int32 AppendSmallBlock(int32 previous);

    void FlushSmallBlocksIndex(TOLEWriter* writer) const { fIndex.FlushBlocks(writer); }
    const TInt32Table& BlockList() const { return fIndex.BlockList(); }

private:
    TBigBlockManager* fBigBlocks;
    TBlockIndexTable fIndex;
};
