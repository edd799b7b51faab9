#pragma once

#include "platform/support/Bytes.h"
#include "platform/support/Types.h"

#include <span>
#include <vector>

// An ordered table of block numbers.
class TInt32Table {
public:
    void AddValue(int32 value) { fValues.push_back(value); }
    // Appends `count` little-endian values read from the cursor, which gives 0 for those that it lacks. A
    // table of a compound file is read a sector of 128 values at a time.
    void AddValues(ByteCursor& in, int32 count);
    int32 CountItems() const { return int32(fValues.size()); }
    std::span<const int32> Values() const { return fValues; }

    // 0 for an index out of range.
    int32 operator[](int32 index) const { return size_t(index) < fValues.size() ? fValues[index] : 0; }

    // `index` is in range.
    int32& operator[](int32 index) { return fValues[index]; }

    // Traces the values.
    void DumpValues() const;

private:
    std::vector<int32> fValues;
};
