#include "word/import/FKPTbl.h"

namespace {

// A page holds 128 bounds at most, whatever its count says: the first run's start and the runs' ends.
constexpr size_t kMostBounds = kPageSize / sizeof(int32);

size_t RunCount(ByteSpan page)
{
    return ByteCursor(page, kPageRunCountOffset).U8();
}

int32 Bound(ByteSpan page, size_t index)
{
    return LoadLE<int32>(page.data() + index * sizeof(int32));
}

bool BoundsAscend(ByteSpan page)
{
    const size_t bounds = std::min(RunCount(page) + 1, kMostBounds);
    for (size_t index = 1; index < bounds; index++) {
        if (Bound(page, index) < Bound(page, index - 1))
            return false;
    }
    return true;
}

}  // namespace

TFKPTbl::TFKPTbl(ByteSpan documentStream, ByteSpan tableStream, FcLcb binTable, uint16 nFib)
    : fDocumentStream(documentStream), fNFib(nFib)
{
    loadBinTable(ByteCursor(binTable.In(tableStream).value_or(ByteSpan())));
}

bool TFKPTbl::Load()
{
    fEntrySize = EntrySize();
    for (BinEntry& entry : fEntries) {
        entry.page = ByteCursor(fDocumentStream, size_t(entry.pageNumber) * kPageSize).Bytes(kPageSize);
        if (entry.page.empty())
            return false;
        entry.runCount = RunCount(entry.page);
        entry.boundsAscend = BoundsAscend(entry.page);
    }
    return true;
}

size_t TFKPTbl::CountRuns(int64 fcFirst, int64 fcLim, size_t most) const
{
    size_t runs = 0;
    for (auto entry = std::ranges::upper_bound(fEntries, fcFirst, {}, &BinEntry::fcLim);
         entry != fEntries.end() && runs < most; ++entry) {
        runs += std::max<size_t>(entry->runCount, 1);
        if (entry->fcLim >= fcLim)
            break;
    }
    return std::min(runs, most);
}

// A page starts with the bounds of its runs, followed by an entry for each run. An entry's first byte is half
// the offset of the run's record, or 0 if it has none. Flattened, since every run of text looks itself up.
[[gnu::flatten]] std::optional<PropertyRun> TFKPTbl::GetSprms(int64 fc) const
{
    const BinEntry* entry = getFKP(fc);
    if (!entry)
        return std::nullopt;
    const ByteSpan page = entry->page;
    PropertyRun run;
    std::optional<size_t> index = FindRun(*entry, fc, run);
    if (!index)
        index = FirstRun(*entry, fc, run);
    if (!index)
        return std::nullopt;
    const size_t record =
        2 * ByteCursor(page, (entry->runCount + 1) * sizeof(int32) + *index * fEntrySize).U8();
    if (record != 0)
        ReadRecord(ByteCursor(page, record), run);
    return run;
}

// The first run that ends after `fc`, among those that start at or before it.
std::optional<size_t> TFKPTbl::FindRun(const BinEntry& entry, int64 fc, PropertyRun& run) const
{
    const ByteSpan page = entry.page;
    const size_t count = entry.runCount;
    if (entry.boundsAscend) {
        const size_t runs = std::min(count, kMostBounds - 1);
        if (runs == 0 || Bound(page, 0) > fc)
            return std::nullopt;
        // With ascending bounds, the run that starts at or before fc and ends after it is the first to end
        // after it.
        const auto isRun = [&](size_t index) {
            return index < runs && Bound(page, index) <= fc && fc < Bound(page, index + 1);
        };
        size_t low = 1;  // the first bound above fc lies in [low, high]; high means none
        if (isRun(fLastRun) || isRun(fLastRun + 1)) {
            low = isRun(fLastRun) ? fLastRun + 1 : fLastRun + 2;
        } else {
            size_t high = runs + 1;
            while (low < high) {
                const size_t middle = low + (high - low) / 2;
                if (Bound(page, middle) > fc)
                    high = middle;
                else
                    low = middle + 1;
            }
            if (low > runs)
                return std::nullopt;
        }
        fLastRun = low - 1;
        run.fcFirst = Bound(page, low - 1);
        run.fcLim = Bound(page, low);
        return low - 1;
    }

    // Bounds out of order are taken as they come.
    ByteCursor bounds(page);
    run.fcFirst = bounds.I32();
    for (size_t index = 0; index < count && run.fcFirst <= fc && !bounds.AtEnd(); index++) {
        run.fcLim = bounds.I32();
        if (fc < run.fcLim)
            return index;
        run.fcFirst = run.fcLim;
    }
    return std::nullopt;
}

// Bytes that the page's entry covers before the page's first bound, as a damaged bin table has them, belong
// to its first run, which then starts where the entry does.
std::optional<size_t> TFKPTbl::FirstRun(const BinEntry& entry, int64 fc, PropertyRun& run) const
{
    const ByteSpan page = entry.page;
    const int32 start = &entry == fEntries.data() ? fFirstFc : (&entry - 1)->fcLim;
    if (entry.runCount == 0 || fc < start || fc >= Bound(page, 0) || fc >= Bound(page, 1))
        return std::nullopt;
    run.fcFirst = start;
    run.fcLim = Bound(page, 1);
    return 0;
}

void TFKPTbl::loadBinTable(ByteCursor in)
{
    constexpr uint32 kPageNumberMask = 0x003FFFFF;
    fFirstFc = in.I32();
    const size_t count = in.Remaining() / (sizeof(int32) + (IsWord97(fNFib) ? sizeof(int32) : sizeof(int16)));
    ByteCursor limits(in.Bytes(count * sizeof(int32)));

    // An entry that ends before an earlier one covers nothing. Saying so keeps the entries sorted.
    int32 limit = INT32_MIN;
    while (!limits.AtEnd()) {
        limit = std::max(limit, limits.I32());
        fEntries.push_back({limit, uint32(IsWord97(fNFib) ? in.I32() : in.I16()) & kPageNumberMask, {}});
    }
}

// The first entry that ends after `fc`.
const TFKPTbl::BinEntry* TFKPTbl::getFKP(int64 fc) const
{
    const auto isFirstAfter = [&](size_t index) {
        return index < fEntries.size() && fc < fEntries[index].fcLim
               && (index == 0 || fEntries[index - 1].fcLim <= fc);
    };
    size_t index = fLastEntry;
    if (!isFirstAfter(index) && !isFirstAfter(++index))
        index = size_t(std::ranges::upper_bound(fEntries, fc, {}, &BinEntry::fcLim) - fEntries.begin());
    if (index == fEntries.size() || fEntries[index].page.empty())
        return nullptr;
    if (index != fLastEntry)
        fLastRun = 0;
    fLastEntry = index;
    return &fEntries[index];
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
