#include "word/import/FKPTbl.h"

TFKPTbl::TFKPTbl(ByteSpan documentStream, ByteSpan tableStream, FcLcb binTable, uint16 nFib)
    : fDocumentStream(documentStream), fNFib(nFib)
{
    loadBinTable(ByteCursor(binTable.In(tableStream).value_or(ByteSpan())));
}

bool TFKPTbl::Load()
{
    for (BinEntry& entry : fEntries) {
        entry.page = ByteCursor(fDocumentStream, size_t(entry.pageNumber) * kPageSize).Bytes(kPageSize);
        if (entry.page.empty())
            return false;
    }
    return true;
}

// A page starts with the bounds of its runs, followed by an entry for each run. An entry's first byte is half
// the offset of the run's record, or 0 if it has none.
std::optional<PropertyRun> TFKPTbl::GetSprms(int64 fc) const
{
    const ByteSpan page = getFKP(fc);
    const size_t count = ByteCursor(page, kPageRunCountOffset).U8();
    ByteCursor bounds(page);
    PropertyRun run;
    run.fcFirst = bounds.I32();
    for (size_t index = 0; index < count && run.fcFirst <= fc && !bounds.AtEnd(); index++) {
        run.fcLim = bounds.I32();
        if (fc < run.fcLim) {
            const size_t record =
                2 * ByteCursor(page, (count + 1) * sizeof(int32) + index * EntrySize()).U8();
            if (record != 0)
                ReadRecord(ByteCursor(page, record), run);
            return run;
        }
        run.fcFirst = run.fcLim;
    }
    return std::nullopt;
}

void TFKPTbl::loadBinTable(ByteCursor in)
{
    constexpr uint32 kPageNumberMask = 0x003FFFFF;
    in.Skip(sizeof(int32));  // where the first page's text starts
    const size_t count = in.Remaining() / (sizeof(int32) + (IsWord97(fNFib) ? sizeof(int32) : sizeof(int16)));
    ByteCursor limits(in.Bytes(count * sizeof(int32)));

    // An entry that ends before an earlier one covers nothing. Saying so keeps the entries sorted.
    int32 limit = INT32_MIN;
    while (!limits.AtEnd()) {
        limit = std::max(limit, limits.I32());
        fEntries.push_back({limit, uint32(IsWord97(fNFib) ? in.I32() : in.I16()) & kPageNumberMask, {}});
    }
}

ByteSpan TFKPTbl::getFKP(int64 fc) const
{
    const auto entry = std::ranges::upper_bound(fEntries, fc, {}, &BinEntry::fcLim);
    return entry != fEntries.end() ? entry->page : ByteSpan();
}

void TCHPXTbl::ReadRecord(ByteCursor in, PropertyRun& run) const
{
    run.grpprl = in.BytesUpTo(in.U8());
}

// The length is in words. From Word 97 on it counts its own byte, unless a zero byte precedes it.
void TPAPXTbl::ReadRecord(ByteCursor in, PropertyRun& run) const
{
    size_t size = 2 * in.U8();
    if (size == 0)
        size = 2 * in.U8();
    else if (IsWord97(NFib()))
        size--;
    run.istd = in.U16();
    if (size > sizeof(run.istd))
        run.grpprl = in.BytesUpTo(size - sizeof(run.istd));
}
