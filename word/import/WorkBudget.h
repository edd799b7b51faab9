#pragma once

#include "platform/support/Types.h"

// Pieces, notes and runs may all name the same bytes, so a small hostile file could ask for endless time and
// memory. This holds what an import makes to a multiple of the file's size, far above what a sound file
// needs.
class TWorkBudget {
public:
    // A character converted and a sprm met, however long, cost one each. These take more memory.
    static constexpr size_t kPropertyCost = 2;
    static constexpr size_t kRunCost = 2;
    static constexpr size_t kCellCost = 8;
    static constexpr size_t kStyleCost = 16;

    explicit TWorkBudget(size_t fileSize) : fLeft(kBase + kPerByte * int64(fileSize)) {}

    void Spend(size_t amount) { fLeft -= int64(amount); }
    bool IsExhausted() const { return fLeft < 0; }

private:
    static constexpr int64 kBase = 1 << 19;
    static constexpr int64 kPerByte = 4;

    int64 fLeft;
};
