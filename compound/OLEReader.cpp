/*
 * Turns the sector chains of a compound file into entries and whole streams in memory. The
 * constructor checks the signature, and LoadTables then reads the header, the FAT, and the
 * mini-FAT and directory that the FAT's chains lead to. FindEntry searches the loaded directory
 * without touching the file; GetEntryReader goes back to the file through LoadStream, which maps
 * blocks to offsets with BlockOffset. All steps share fStatus: once it is not B_OK, read_bytes
 * does nothing, so callers may run on and test it later.
 */
#include "compound/OLEReader.h"

#include <algorithm>
#include <numeric>

namespace {

// Offsets in the header.
constexpr size_t kSectorShiftField = 30;
constexpr size_t kFatCountField = 44;
constexpr size_t kDirectoryField = 48;
constexpr size_t kMiniFatField = 60;
constexpr size_t kDifatField = 68;
constexpr size_t kFatSectorsField = 76;

// Lists the chain that starts at `block`. If it leaves `index` or comes back on itself, lists the blocks up
// to there and gives false.
bool FollowChain(const TInt32Table& index, int32 block, TInt32Table& blocks)
{
    std::vector<bool> seen(index.CountItems());
    // A negative value ends the chain, and a negative start is an empty chain that counts as
    // sound. With index {2, -2, 1}, block 0 lists 0, 2, 1 and gives true.
    for (; block >= 0; block = index[block]) {
        if (block >= index.CountItems() || seen[block])
            return false;
        seen[block] = true;
        blocks.AddValue(block);
    }
    return true;
}

// Takes the low byte of each 16-bit unit and drops what is not printable, so the closing NUL goes,
// as does a control character in front: units 5, 'A', 'B', 0 give "AB".
std::string PrintableName(ByteSpan units)
{
    std::string name;
    for (ByteCursor in(units); in.Remaining() >= sizeof(uint16);) {
        const auto lowByte = uint8(in.U16());
        if (lowByte >= ' ' && lowByte <= INT8_MAX)
            name += char(lowByte);
    }
    return name;
}

// Names keep only ASCII characters, so ASCII is all the case there is to ignore.
bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return std::ranges::equal(a, b, {}, fold, fold);
}

}  // namespace

TOLEReader::TOLEReader(BPositionIO* file) : fFile(file), fFileSize(file->Size())
{
    if (fFileSize < 0)
        Fail(status_t(fFileSize));
    ByteBuffer signature(kOLESignature.size());
    read_bytes(0, signature);
    if (AsText(signature) == kOLESignature)
        LoadTables();
}

const TOLEEntry* TOLEReader::Entry(int32 index) const
{
    return index >= 0 && index < Entries() ? &fEntries[index].entry : nullptr;
}

std::optional<int32> TOLEReader::FindEntry(std::initializer_list<std::string_view> names,
                                           Fallback fallback) const
{
    if (fEntries.empty())
        return std::nullopt;

    std::vector<int32> inRoot = LinkedEntries(Entry(kRootEntryIndex)->ChildDirEntry(), false);
    std::ranges::sort(inRoot);
    std::vector<int32> others(fEntries.size());
    if (fallback == Fallback::kFewestLinks)
        others = LinkedEntries(kRootEntryIndex, true);
    else
        std::iota(others.begin(), others.end(), 0);

    // The format compares names without regard to case, but a file may hold two spellings of one name, and
    // the exact one is what its own program reads.
    for (const std::vector<int32>* candidates : {&inRoot, &others}) {
        // Both passes run over the root storage before the others get a turn, so "WORKBOOK" there
        // beats an exact "Workbook" deeper down. The order of `names` carries no weight: within a
        // pass, the first candidate that matches one of them wins.
        for (const bool exact : {true, false}) {
            for (const int32 index : *candidates) {
                const std::string_view name = Entry(index)->Name();
                if (std::ranges::any_of(names, [&](std::string_view wanted) {
                        return exact ? name == wanted : EqualIgnoringCase(name, wanted);
                    }))
                    return index;
            }
        }
    }
    return std::nullopt;
}

std::unique_ptr<TOLEEntryReader> TOLEReader::GetEntryReader(int32 index)
{
    if (!Entry(index))
        return nullptr;
    Slot& slot = fEntries[index];
    // The reader gets a pointer into fEntries, so nothing may add to or clear that vector once
    // readers exist.
    return std::make_unique<TOLEEntryReader>(&slot.entry, this, LoadStream(slot));
}

void TOLEReader::DumpBlocks() const
{
    fFatSectors.DumpValues();
    fMiniFatSectors.DumpValues();
}

void TOLEReader::DumpIndexes() const
{
    fFat.DumpValues();
    fMiniFat.DumpValues();
}

TOLEReader::Slot TOLEReader::ParseSlot(ByteSpan bytes)
{
    ByteCursor in(bytes);
    const ByteSpan name = in.Bytes(kEntryNameUnits * sizeof(uint16));
    const size_t nameSize = in.U16();
    if (nameSize == 0)
        return {TOLEEntry(kUnusedEntry, "")};

    // The name's size is in bytes and comes from the file. It is held to the field's 64 bytes, as
    // first() must not be asked for more than the span has.
    Slot slot = {TOLEEntry(in.I8(), PrintableName(name.first(std::min(nameSize, name.size()))))};
    in.Skip(sizeof(uint8));  // the node's colour
    const int32 prev = in.I32();
    const int32 next = in.I32();
    const int32 child = in.I32();
    slot.entry.SetDirInfo(prev, next, child);
    in.Skip(kSlotUnusedBytes);
    slot.firstBlock = in.I32();
    slot.entry.SetDataSize(in.I32());
    return slot;
}

void TOLEReader::Fail(status_t status)
{
    if (fStatus == B_OK)
        fStatus = status;
}

void TOLEReader::read_bytes(int64 offset, std::span<uint8> bytes)
{
    if (fStatus != B_OK)
        return;
    const int64 position = fFile->Seek(offset, SEEK_SET);
    fStatus = position < 0 ? status_t(position) : fFile->ReadExactly(bytes.data(), bytes.size());
}

ByteBuffer TOLEReader::ReadSector(int32 sector)
{
    // Sector -1 would map to offset 0 and bring in the header as though it were a sector.
    if (sector < 0)
        Fail(B_ERROR);
    ByteBuffer bytes(kSectorSize);
    read_bytes(SectorOffset(sector), bytes);
    return bytes;
}

void TOLEReader::LoadTables()
{
    ByteBuffer header(kSectorSize);
    read_bytes(0, header);
    const auto field = [&](size_t offset) { return ByteCursor(header, offset).I32(); };

    // The two U16 calls below move this one cursor, and || goes from left to right, so they read
    // offsets 30 and 32 in that order.
    ByteCursor shifts(header, kSectorShiftField);
    const int32 fatCount = field(kFatCountField);
    if (shifts.U16() != kSectorShift || shifts.U16() != kMiniBlockShift || fatCount < 0
        || fatCount > fFileSize / kSectorSize)
        Fail(B_ERROR);
    if (fStatus != B_OK)
        return;

    // The order is fixed from here: the FAT needs the list of its sectors, and the chains of the
    // mini-FAT and the directory can be followed only in a loaded FAT.
    LoadFatSectorList(ByteSpan(header).subspan(kFatSectorsField), fatCount, field(kDifatField));
    LoadIndex(fFatSectors, fFat);
    // A broken chain costs only the small streams whose blocks are missing from the table.
    get_block_list(field(kMiniFatField), fMiniFatSectors);
    LoadIndex(fMiniFatSectors, fMiniFat);
    LoadDirectory(field(kDirectoryField));
    if (fStatus != B_OK)
        fEntries.clear();
}

// A count of 300 takes 109 numbers from the header, then 127 and 64 from two DIFAT sectors. What
// is read as a link after those 64 is not one, but the count is reached and the loop ends. A chain
// that ends early is no failure: the FAT is then shorter, and FollowChain refuses blocks beyond
// it.
void TOLEReader::LoadFatSectorList(ByteSpan inHeader, int32 count, int32 difatSector)
{
    ByteCursor first(inHeader);
    fFatSectors.AddValues(first, std::min(count, kFatSectorsInHeader));

    std::vector<bool> seen(fFileSize / kSectorSize);
    while (fStatus == B_OK && fFatSectors.CountItems() < count && difatSector > 0) {
        if (size_t(difatSector) >= seen.size() || seen[difatSector])
            return Fail(B_ERROR);
        seen[difatSector] = true;
        const ByteBuffer sector = ReadSector(difatSector);
        ByteCursor in(sector);
        fFatSectors.AddValues(in, std::min(count - fFatSectors.CountItems(), kFatSectorsPerDifatSector));
        difatSector = in.I32();
    }
}

// Values that lie outside the file lead out of the table, which breaks the chains that need them and no
// others. No table needs more values than the file has mini blocks.
void TOLEReader::LoadIndex(const TInt32Table& sectors, TInt32Table& index)
{
    for (const int32 sector : sectors.Values()) {
        if (fStatus != B_OK || index.CountItems() > fFileSize / kMiniBlockSize)
            return;
        // The filler makes a missing value 0x7F7F7F7F: not negative, so it does not pass for an
        // end of chain, and so large that it leads out of the table. A sector outside the file
        // still adds its 128 values, which keeps later ones at their right index.
        ByteBuffer bytes(kSectorSize, INT8_MAX);
        if (sector >= 0 && SectorOffset(sector) < fFileSize) {
            const auto present = size_t(std::min<int64>(fFileSize - SectorOffset(sector), kSectorSize));
            read_bytes(SectorOffset(sector), std::span(bytes).first(present));
        }
        ByteCursor in(bytes);
        index.AddValues(in, kValuesPerSector);
    }
}

// Unlike a broken mini-FAT chain, a broken directory chain fails the whole file. Unused slots are
// kept as entries, because links name slots by their position.
void TOLEReader::LoadDirectory(int32 firstSector)
{
    TInt32Table sectors;
    if (!get_block_list(firstSector, sectors))
        Fail(B_ERROR);
    for (const int32 sector : sectors.Values()) {
        const ByteBuffer bytes = ReadSector(sector);
        if (fStatus != B_OK)
            return;
        for (ByteCursor in(bytes); !in.AtEnd();)
            fEntries.push_back(ParseSlot(in.Bytes(kDirectorySlotSize)));
    }
}

bool TOLEReader::get_block_list(int32 first, TInt32Table& blocks) const
{
    return FollowChain(fFat, first, blocks);
}

bool TOLEReader::get_small_block_list(int32 first, TInt32Table& blocks) const
{
    return FollowChain(fMiniFat, first, blocks);
}

// A broken chain is listed as far as it is sound. Whether that is far enough shows when the data is read.
void TOLEReader::ListBlocks(Slot& slot) const
{
    TOLEEntry& entry = slot.entry;
    // A filled list is left alone, as a second walk would append the chain again; the root comes
    // here for each small stream opened.
    if (entry.NumBlocks() > 0 || entry.Type() == kStorageEntry)
        return;
    if (entry.IsSmallStream())
        get_small_block_list(slot.firstBlock, entry.BlockList());
    else
        get_block_list(slot.firstBlock, entry.BlockList());
}

// Where in the file the block at `index` of an entry's list starts.
std::optional<int64> TOLEReader::BlockOffset(const TOLEEntry& entry, int32 index) const
{
    if (index >= entry.NumBlocks())
        return std::nullopt;
    const int32 block = entry.BlockNumber(index);
    if (!entry.IsSmallStream())
        return SectorOffset(block);

    // Mini block 19 lies in the root's block 19 / 8 = 2, at byte 19 % 8 * 64 = 192. If that block
    // is sector 10, the offset is 11 * 512 + 192 = 5824.
    constexpr int32 kMiniBlocksPerSector = kSectorSize / kMiniBlockSize;
    const TOLEEntry& root = *Entry(kRootEntryIndex);
    if (root.IsSmallStream() || block / kMiniBlocksPerSector >= root.NumBlocks())
        return std::nullopt;
    return SectorOffset(root.BlockNumber(block / kMiniBlocksPerSector))
           + block % kMiniBlocksPerSector * kMiniBlockSize;
}

TOLEStreamBytes TOLEReader::LoadStream(Slot& slot)
{
    const TOLEEntry& entry = slot.entry;
    const int64 size = entry.DataSize();
    if (size < 0 || size > fFileSize)
        Fail(B_ERROR);
    if (fStatus != B_OK)
        return {};
    ListBlocks(slot);
    // BlockOffset finds small blocks through the root's list, which must be filled before the
    // loop.
    if (entry.IsSmallStream())
        ListBlocks(fEntries[kRootEntryIndex]);

    TOLEStreamBytes bytes{size_t(size)};
    const int32 blockSize = entry.IsSmallStream() ? kMiniBlockSize : kSectorSize;
    for (int64 start = 0; start < size && fStatus == B_OK;) {
        const std::optional<int64> offset = BlockOffset(entry, int32(start / blockSize));
        if (!offset) {
            Fail(B_ERROR);
            break;
        }
        // Blocks that follow each other in the file are read in one go.
        int64 end = start + blockSize;
        // With 1300 bytes in sectors 4, 5 and 9, the first read takes 1024 bytes, since sector 5
        // starts 512 after sector 4; the second is clipped to the last 276. A block without an
        // offset also ends the run, and the next round fails on it.
        while (end < size && BlockOffset(entry, int32(end / blockSize)) == *offset + end - start)
            end += blockSize;
        read_bytes(*offset, bytes.Span().subspan(start, std::min(end, size) - start));
        start = end;
    }
    if (fStatus != B_OK)
        return {};
    return bytes;
}

// The entries that links lead to from `start`, breadth first. Each is met once, so links that loop end.
std::vector<int32> TOLEReader::LinkedEntries(int32 start, bool intoStorages) const
{
    std::vector<int32> found;
    std::vector<bool> seen(fEntries.size());
    const auto visit = [&](int32 index) {
        if (Entry(index) && !seen[index]) {
            seen[index] = true;
            found.push_back(index);
        }
    };

    visit(start);
    // `found` is both the result and the queue: entries before `done` have had their links
    // visited. `entry` refers into fEntries, so it stays valid when visit makes `found` grow.
    for (size_t done = 0; done < found.size();) {
        const TOLEEntry& entry = *Entry(found[done++]);
        visit(entry.PrevDirEntry());
        visit(entry.NextDirEntry());
        if (intoStorages)
            visit(entry.ChildDirEntry());
    }
    return found;
}
