#pragma once

#include "compound/Int32Table.h"
#include "compound/OLEFormat.h"

#include <string>
#include <string_view>

// The types of directory entries.
constexpr int8 kUnusedEntry = 0;
constexpr int8 kStorageEntry = 1;
constexpr int8 kStreamEntry = 2;
constexpr int8 kRootEntry = 5;

constexpr int32 kRootEntryIndex = 0;
constexpr int32 kNoEntry = -1;

// One entry of a compound file's directory. The entries of a storage form a binary tree, linked by entry
// numbers: the storage names one of them as its child, and each names a previous and a next sibling.
class TOLEEntry {
public:
    TOLEEntry(int8 type, std::string_view name) : fType(type), fName(name) {}

    int8 Type() const { return fType; }
    const std::string& Name() const { return fName; }

    int32 DataSize() const { return fDataSize; }
    void SetDataSize(int32 size) { fDataSize = size; }

    // Whether the data lies in blocks of the mini stream rather than in sectors of the file.
    bool IsSmallStream() const { return fType == kStreamEntry && fDataSize < kMiniStreamCutoff; }

    int32 PrevDirEntry() const { return fPrev; }
    int32 NextDirEntry() const { return fNext; }
    int32 ChildDirEntry() const { return fChild; }
    void SetPrevDirEntry(int32 entry) { fPrev = entry; }
    void SetNextDirEntry(int32 entry) { fNext = entry; }
    void SetChildDirEntry(int32 entry) { fChild = entry; }
    void SetDirInfo(int32 prev, int32 next, int32 child);

    // The blocks that hold the data, in order. A TOLEReader lists them when the stream is first opened.
    TInt32Table& BlockList() { return fBlocks; }
    int32 NumBlocks() const { return fBlocks.CountItems(); }
    int32 BlockNumber(int32 index) const { return fBlocks[index]; }

    // Traces the entry.
    void DumpEntry() const;

private:
    int8 fType;
    std::string fName;
    int32 fDataSize = 0;
    int32 fPrev = kNoEntry;
    int32 fNext = kNoEntry;
    int32 fChild = kNoEntry;
    TInt32Table fBlocks;
};
