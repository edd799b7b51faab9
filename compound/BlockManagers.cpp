/*
 * Hands out sectors and mini blocks in rising order and records their chains. A new block is
 * marked as the end of its chain until a later append stores its successor there. The tables grow
 * by a sector of entries when they run full: the FAT takes that sector from its own numbering, the
 * mini-FAT from the big block manager.
 */
#include "compound/BlockManagers.h"

#include "compound/OLEWriter.h"

void TBlockIndexTable::AddBlock(int32 sector)
{
    // Both tables grow together, so the sector at index i holds the i-th group of kValuesPerSector
    // values, as FlushBlocks expects.
    fSectors.AddValue(sector);
    AllocateIndexBlock();
}

int32* TBlockIndexTable::FindIndexEntry(int32 index)
{
    return index >= 0 && index < fValues.CountItems() ? &fValues[index] : nullptr;
}

int32 TBlockIndexTable::FindUnusedIndex() const
{
    return fFirstFree < fValues.CountItems() ? fFirstFree : -1;
}

int32 TBlockIndexTable::TakeUnusedIndex(int32 value)
{
    // The caller makes sure that a free entry exists, since there is no range check here.
    fValues[fFirstFree] = value;
    return fFirstFree++;
}

void TBlockIndexTable::FlushBlocks(TOLEWriter* writer) const
{
    for (int32 i = 0; i < fSectors.CountItems(); i++) {
        ByteWriter sector;
        for (const int32 value : fValues.Values().subspan(size_t(i) * kValuesPerSector, kValuesPerSector))
            sector.I32(value);
        writer->seek_block(fSectors[i]);
        writer->write_bytes(sector.Span());
    }
}

void TBlockIndexTable::AllocateIndexBlock()
{
    for (int32 i = 0; i < kValuesPerSector; i++)
        fValues.AddValue(kFreeBlock);
}

TBigBlockManager::TBigBlockManager()
{
    AddFatBlock();
}

int32 TBigBlockManager::NewBigBlock()
{
    return Allocate(kEndOfChain);
}

int32 TBigBlockManager::AppendBigBlock(int32 previous)
{
    const int32 sector = NewBigBlock();
    // The link is looked up after the allocation, which may lengthen the table and move its
    // values. A previous of -1 finds no entry, and the new sector then starts a chain.
    if (int32* link = FindIndexEntry(previous))
        *link = sector;
    return sector;
}

int32 TBigBlockManager::ExtendChain(TInt32Table& chain)
{
    chain.AddValue(chain.CountItems() == 0 ? NewBigBlock() : AppendBigBlock(chain.Values().back()));
    return chain.Values().back();
}

TInt32Table TBigBlockManager::NewDifatBlocks()
{
    // Taking a sector may itself add a FAT sector, so the need is worked out anew each time.
    TInt32Table sectors;
    while (kFatSectorsInHeader + sectors.CountItems() * kFatSectorsPerDifatSector < BlockList().CountItems())
        sectors.AddValue(Allocate(kDifatBlock));
    return sectors;
}

int32 TBigBlockManager::Allocate(int32 value)
{
    if (FindUnusedIndex() < 0)
        AddFatBlock();
    return TakeUnusedIndex(value);
}

// A FAT sector is the first of the sectors that it describes.
void TBigBlockManager::AddFatBlock()
{
    // This runs with no free entry left, so the number given here is also the one that
    // TakeUnusedIndex marks next: 0 for the first FAT sector, 128 for the second.
    AddBlock(BlockList().CountItems() * kValuesPerSector);
    TakeUnusedIndex(kFatBlock);
}

int32 TSmallBlockManager::NewSmallBlock()
{
    if (fIndex.FindUnusedIndex() < 0) {
        const std::span<const int32> sectors = BlockList().Values();
        // The table's own sectors form a chain in the FAT.
        fIndex.AddBlock(sectors.empty() ? fBigBlocks->NewBigBlock()
                                        : fBigBlocks->AppendBigBlock(sectors.back()));
    }
    return fIndex.TakeUnusedIndex(kEndOfChain);
}

int32 TSmallBlockManager::AppendSmallBlock(int32 previous)
{
    const int32 block = NewSmallBlock();
    if (int32* link = fIndex.FindIndexEntry(previous))
        *link = block;
    return block;
}
