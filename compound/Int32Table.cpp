/*
 * Reads block numbers into a table and traces them, eight to a line.
 */
#include "compound/Int32Table.h"

#include "platform/support/Diagnostics.h"

#include <algorithm>

void TInt32Table::AddValues(ByteCursor& in, int32 count)
{
    const size_t start = fValues.size();
    // A negative count adds nothing; cast to size_t it would ask for a huge table.
    fValues.resize(start + size_t(std::max(count, 0)));
    for (size_t i = start; i < fValues.size(); i++)
        fValues[i] = in.I32();
}

void TInt32Table::DumpValues() const
{
    constexpr size_t kValuesPerLine = 8;
    for (size_t i = 0; i < fValues.size(); i++) {
        if (i % kValuesPerLine == 0)
            TRACE("\n   ");
        TRACE(" %#6.4hx", uint16(fValues[i]));
    }
    TRACE("\n");
}
