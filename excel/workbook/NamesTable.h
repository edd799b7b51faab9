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

    // The entry that a call of a function by this name means. Calls are upper-cased, so where no entry
    // has exactly the name, the first that differs from it only in the case of its letters.
    std::optional<int32> FindFunction(std::string_view name) const;

    // Adds an add-in function, by its upper-case name, unless FindFunction finds one. A defined name
    // that it finds is called, and becomes a function without a definition.
    void AddFunctionName(std::string_view name);

    // Adds a defined name unless it is known. One that was known without a definition gets this one.
    // A definition too long for a record is left out. An add-in function that was added by a call in
    // other letters takes the name's spelling, so that the workbook holds the name once.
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
    TNameIndex fFoldedIndex;  // by the names in upper case
};
