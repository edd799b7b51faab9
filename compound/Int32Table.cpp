#include "compound/Int32Table.h"

#include "platform/support/Diagnostics.h"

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
