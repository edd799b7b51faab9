#pragma once

#include "platform/support/Types.h"

// Bounds the memory and the work that a workbook may cost, in proportion to its size. A few bytes can
// repeat a long shared string or shared formula, or name a whole sheet once more, so without a bound
// a small file could fill the machine. Real workbooks stay far below it.
class TAllowance {
public:
    explicit TAllowance(int32 streamSize) : fLeft(kForAnyWorkbook + kPerByte * streamSize) {}

    void Spend(size_t bytes) { fLeft -= int64(bytes); }
    bool Exhausted() const { return fLeft < 0; }

private:
    static constexpr int64 kForAnyWorkbook = 64 << 20;

    // Two bytes of a MULBLANK record make a whole cell.
    static constexpr int64 kPerByte = 96;

    int64 fLeft;
};
