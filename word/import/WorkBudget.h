#pragma once

#include "platform/support/Types.h"

// Pieces, notes and runs may all name the same bytes, so a small hostile file could ask for endless work.
// This holds the characters converted and the sprm bytes applied to a multiple of the file's size.
class TWorkBudget {
public:
    explicit TWorkBudget(size_t fileSize) : fLeft(kBase + kPerByte * int64(fileSize)) {}

    void Spend(size_t amount) { fLeft -= int64(amount); }
    bool IsExhausted() const { return fLeft < 0; }

private:
    static constexpr int64 kBase = 65536;
    static constexpr int64 kPerByte = 4;

    int64 fLeft;
};
