#pragma once

#include "excel/workbook/NameIndex.h"
#include "platform/support/Bytes.h"
#include "platform/support/Errors.h"

class TBiffReader;
class TBiffWriter;

// The NAME records: defined names with their formula tokens, and the names of add-in functions.
class TNamesTable {
public:
    void ReadName(TBiffReader& reader);
    status_t WriteRecords(TBiffWriter& writer) const;

    int32 CountItems() const { return int32(fNames.size()); }

    // Null, or no tokens, outside the table.
    const std::string* Name(int32 index) const;
    ByteSpan Definition(int32 index) const;

    // The first entry with exactly this name.
    std::optional<int32> FindName(std::string_view name) const { return fIndex.Find(name); }

    // Adds an add-in function, by its upper-case name, unless the name is known.
    void AddFunctionName(std::string_view name);

    // Adds a defined name unless it is known. One that was known without a definition gets this one.
    // A definition too long for a record is left out.
    void AddNamedReference(std::string_view name, ByteSpan definition = {});

private:
    struct TNameInfo {
        uint16 options = 0;
        uint16 sheet = 0;
        std::string name;
        ByteBuffer definition;
    };

    int32 Add(TNameInfo entry);

    std::vector<TNameInfo> fNames;
    TNameIndex fIndex;
};
