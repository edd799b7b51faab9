#pragma once

#include "platform/support/Types.h"

#include <string>
#include <vector>

class TBiffReader;

// The BOUNDSHEET records: the workbook's sheets, in order.
class TSheetsTable {
public:
    void ReadSheet(TBiffReader& reader);

    // On import `start` is the stream offset of the sheet's BOF record. On export it is the offset of
    // the field that waits for that offset.
    void AddSheet(std::string name, int32 start, uint16 flags);

    int32 CountItems() const { return int32(fSheets.size()); }

    // Null outside the table.
    const std::string* SheetName(int32 index) const;

    // The index must lie in the table.
    int32 SheetStart(int32 index) const { return Sheet(index).start; }
    uint16 SheetFlags(int32 index) const { return Sheet(index).flags; }

private:
    struct TSheetInfo {
        int32 start;
        uint16 flags;
        std::string name;
    };

    const TSheetInfo& Sheet(int32 index) const;

    std::vector<TSheetInfo> fSheets;
};
