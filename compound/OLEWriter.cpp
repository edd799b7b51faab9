/*
 * Builds a compound file from entries that the caller creates and links, with a block manager each
 * for full sectors and for small blocks. Stream data reaches the output through seek and
 * write_bytes, which share fEnd, the end of the file so far, and fStatus, which stops further
 * output after a failure. DocumentComplete then writes what describes the streams: directory,
 * allocation tables and, last, the header that points to them.
 */
#include "compound/OLEWriter.h"

namespace {

constexpr size_t kClassIdSize = 16;
constexpr uint16 kMinorVersion = 0x003B;
constexpr uint16 kMajorVersion = 3;
constexpr uint16 kLittleEndianMark = 0xFFFE;

int32 FirstOr(const TInt32Table& blocks, int32 none)
{
    return blocks.CountItems() > 0 ? blocks[0] : none;
}

// Puts exactly 128 bytes. "Root Entry" takes 20 bytes and 44 zeros, and its size field says 22, as
// the closing NUL counts. The cut to 31 characters leaves room for that NUL. Writing the type as
// 16 bits also fills the colour byte.
void PutSlot(ByteWriter& out, TOLEEntry& entry)
{
    const std::string_view name = std::string_view(entry.Name()).substr(0, kEntryNameUnits - 1);
    for (const char character : name)
        out.I16(int8(character));
    out.Zeros((kEntryNameUnits - name.size()) * sizeof(uint16));
    out.U16((name.size() + 1) * sizeof(uint16)).U16(uint8(entry.Type()));
    out.I32(entry.PrevDirEntry()).I32(entry.NextDirEntry()).I32(entry.ChildDirEntry());
    out.Zeros(kSlotUnusedBytes);
    out.I32(FirstOr(entry.BlockList(), kFreeBlock)).I32(entry.DataSize()).I32(0);
}

// Puts `count` slots that name the FAT sectors from number `first` on.
void PutFatSectors(ByteWriter& out, const TInt32Table& sectors, int32 first, int32 count)
{
    for (int32 i = first; i < first + count; i++)
        out.I32(i < sectors.CountItems() ? sectors[i] : kFreeBlock);
}

}  // namespace

TOLEWriter::TOLEWriter(BPositionIO* output) : fOutput(output), fSmallBlocks(&fBigBlocks)
{
    NewEntry(kRootEntry, "Root Entry");
}

// An entry and its writer share one number, so both deques must grow together. The writer keeps
// the entry's address, which a deque leaves valid when it grows at the end; a vector would not.
int32 TOLEWriter::NewEntry(int8 type, std::string_view name)
{
    fEntryWriters.emplace_back(&fEntries.emplace_back(type, name), this);
    return int32(fEntries.size()) - 1;
}

int32 TOLEWriter::NewChildEntry(int8 type, std::string_view name, int32 of)
{
    const int32 index = NewEntry(type, name);
    fEntries[of].SetChildDirEntry(index);
    return index;
}

int32 TOLEWriter::NewNextEntry(int8 type, std::string_view name, int32 of)
{
    const int32 index = NewEntry(type, name);
    fEntries[of].SetNextDirEntry(index);
    return index;
}

int32 TOLEWriter::NewPrevEntry(int8 type, std::string_view name, int32 of)
{
    const int32 index = NewEntry(type, name);
    fEntries[of].SetPrevDirEntry(index);
    return index;
}

TOLEEntry* TOLEWriter::Entry(int32 index)
{
    return size_t(index) < fEntries.size() ? &fEntries[index] : nullptr;
}

TOLEEntryWriter* TOLEWriter::EntryWriter(int32 index)
{
    return Entry(index) ? &fEntryWriters[index] : nullptr;
}

status_t TOLEWriter::DocumentComplete(Ending ending)
{
    // The order matters: the FAT is written after the steps that take sectors, because it records
    // them, and the header after all the tables, because it names their first sectors.
    FlushEntries();
    fSmallBlocks.FlushSmallBlocksIndex(this);
    FlushDifat();
    fBigBlocks.FlushBigBlocksIndex(this);
    write_header_block();
    if (ending == Ending::kWholeSector)
        seek((fEnd + kSectorSize - 1) / kSectorSize * kSectorSize);
    if (fStatus == B_OK)
        fStatus = fOutput->Flush();
    return fStatus;
}

void TOLEWriter::Fail(status_t status)
{
    if (fStatus == B_OK)
        fStatus = status;
}

void TOLEWriter::write_bytes(ByteSpan bytes)
{
    if (fStatus != B_OK)
        return;
    fStatus = fOutput->WriteExactly(bytes);
    fEnd = std::max(fEnd, fOutput->Position());
}

void TOLEWriter::seek(int64 offset)
{
    // The first change of size also drops whatever the output held before, so that gaps read as zeros.
    // After it the output ends where the file does, and a later gap, mostly a FAT sector that is written
    // last, is written as zeros: a change of size would hand the output's buffered writes over early, and
    // cost a call of the system, for each of them.
    if (fStatus == B_OK && offset > fEnd && !fResized) {
        fStatus = fOutput->SetSize(offset);
        fEnd = offset;
        fResized = true;
    } else if (fStatus == B_OK && offset > fEnd) {
        write_zeros(offset);
    }
    // Seek gives a position or a negative error. The minimum with B_OK, which is 0, turns position
    // 5632 into B_OK and keeps an error as it is.
    if (fStatus == B_OK && offset != fOutput->Position())
        fStatus = status_t(std::min<int64>(fOutput->Seek(offset, SEEK_SET), B_OK));
}

void TOLEWriter::write_zeros(int64 end)
{
    static constexpr uint8 kZeros[kSectorSize] = {};
    // The output may stand before the end of the file, where zeros would overwrite data. The loop
    // ends because write_bytes moves fEnd on.
    if (fEnd != fOutput->Position())
        fStatus = status_t(std::min<int64>(fOutput->Seek(fEnd, SEEK_SET), B_OK));
    while (fStatus == B_OK && fEnd < end)
        write_bytes(ByteSpan(kZeros).first(size_t(std::min<int64>(end - fEnd, kSectorSize))));
}

void TOLEWriter::FlushEntries()
{
    // Three entries take one sector and four take two, so at least one slot stays zero. ParseSlot
    // takes a name size of 0 for an unused slot.
    const size_t sectors = fEntries.size() / kSlotsPerSector + 1;
    for (size_t i = 0; i < sectors; i++)
        fBigBlocks.ExtendChain(fDirectorySectors);
    // This comes before the slots are made, so that they record the first blocks and sizes that
    // flushing leaves in the entries.
    for (TOLEEntryWriter& writer : fEntryWriters)
        writer.FlushEntry();

    ByteWriter directory;
    for (TOLEEntry& entry : fEntries)
        PutSlot(directory, entry);
    directory.Zeros(sectors * kSectorSize - directory.Size());
    ByteCursor in(directory.Span());
    for (const int32 sector : fDirectorySectors.Values()) {
        seek_block(sector);
        write_bytes(in.Bytes(kSectorSize));
    }
}

void TOLEWriter::FlushDifat()
{
    fDifatSectors = fBigBlocks.NewDifatBlocks();
    const int32 count = fDifatSectors.CountItems();
    for (int32 i = 0; i < count; i++) {
        ByteWriter sector;
        // The header covers FAT sectors 0 to 108, so DIFAT sector 0 starts at 109 and sector 1 at
        // 236.
        PutFatSectors(sector, fBigBlocks.BlockList(), kFatSectorsInHeader + i * kFatSectorsPerDifatSector,
                      kFatSectorsPerDifatSector);
        sector.I32(i + 1 < count ? fDifatSectors[i + 1] : kEndOfChain);
        seek_block(fDifatSectors[i]);
        write_bytes(sector.Span());
    }
}

void TOLEWriter::write_header_block()
{
    const TInt32Table& fat = fBigBlocks.BlockList();
    const TInt32Table& miniFat = fSmallBlocks.BlockList();
    ByteWriter header;
    header.Text(kOLESignature).Zeros(kClassIdSize);
    header.U16(kMinorVersion).U16(kMajorVersion).U16(kLittleEndianMark);
    // The mini block shift is written as 32 bits to cover the two zero bytes after it. The fields
    // up to here take 44 bytes, which puts the FAT count where the reader looks for it.
    header.U16(kSectorShift).U32(kMiniBlockShift).U64(0);
    header.I32(fat.CountItems()).I32(fDirectorySectors[0]).I32(0).I32(kMiniStreamCutoff);
    header.I32(FirstOr(miniFat, kEndOfChain)).I32(miniFat.CountItems());
    header.I32(FirstOr(fDifatSectors, kEndOfChain)).I32(fDifatSectors.CountItems());
    PutFatSectors(header, fat, 0, kFatSectorsInHeader);

    const int64 position = fOutput->Position();
    seek(0);
    write_bytes(header.Span());
    seek(position);
}
