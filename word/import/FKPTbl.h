#pragma once

#include "word/format/Fib.h"

// Bytes of text that have the same properties.
struct PropertyRun {
    int32 fcFirst = 0;
    int32 fcLim = 0;  // exclusive
    uint16 istd = 0;  // the style, for a paragraph
    ByteSpan grpprl;
};

// The pages (FKPs) that hold one kind of the text's properties, found through their bin table. It refers to
// the streams that it was made from.
class TFKPTbl {
public:
    // A bin table that cannot be read has no entries, and every lookup fails.
    TFKPTbl(ByteSpan documentStream, ByteSpan tableStream, FcLcb binTable, uint16 nFib);
    virtual ~TFKPTbl() = default;

    // Finds the pages. False if one lies outside the "WordDocument" stream.
    [[nodiscard]] bool Load();

    // About how many runs cover the bytes from `fcFirst` up to `fcLim`: those of the pages that hold them,
    // and at least one for each page. Counting stops at `most`, so that it costs no more than that.
    size_t CountRuns(int64 fcFirst, int64 fcLim, size_t most) const;

    // The run that covers the byte at `fc`, if any does.
    std::optional<PropertyRun> GetSprms(int64 fc) const;

protected:
    uint16 NFib() const { return fNFib; }

private:
    struct BinEntry {
        int32 fcLim;
        uint32 pageNumber;
        ByteSpan page;
        size_t runCount = 0;
        bool boundsAscend = false;  // so that a run may be found by halving
    };

    virtual size_t EntrySize() const = 0;
    virtual void ReadRecord(ByteCursor in, PropertyRun& run) const = 0;

    void loadBinTable(ByteCursor in);
    const BinEntry* getFKP(int64 fc) const;
    std::optional<size_t> FindRun(const BinEntry& entry, int64 fc, PropertyRun& run) const;
    std::optional<size_t> FirstRun(const BinEntry& entry, int64 fc, PropertyRun& run) const;

    ByteSpan fDocumentStream;
    uint16 fNFib;
    int32 fFirstFc = 0;  // where the first entry starts
    std::vector<BinEntry> fEntries;
    size_t fEntrySize = 0;

    // Where the last lookup ended. Text is mostly read in order, so the next run is nearly always on the same
    // page or the next one, and after the same run or the next one.
    mutable size_t fLastEntry = 0;
    mutable size_t fLastRun = 0;
};

// The character properties.
class TCHPXTbl final : public TFKPTbl {
public:
    using TFKPTbl::TFKPTbl;

private:
    size_t EntrySize() const override { return kChpxEntrySize; }
    void ReadRecord(ByteCursor in, PropertyRun& run) const override;
};

// The paragraph properties.
class TPAPXTbl final : public TFKPTbl {
public:
    using TFKPTbl::TFKPTbl;

private:
    size_t EntrySize() const override { return IsWord97(NFib()) ? kPapxEntrySize : kWord6PapxEntrySize; }
    void ReadRecord(ByteCursor in, PropertyRun& run) const override;
};
