#pragma once

#include "excel/workbook/NameIndex.h"
#include "platform/support/Errors.h"

#include <vector>

// The tables through which formulas reach other sheets, other workbooks and add-ins. Their indexes
// come from formulas and may be anything: a lookup outside a table gives null.

class TBiffReader;
class TBiffWriter;

// A range of sheets in one of the workbooks of the SUPBOOK table.
struct TXTIInfo {
    uint16 book;
    uint16 firstSheet;
    uint16 lastSheet;
};

// The EXTERNSHEET records. In BIFF5 each names one sheet; in BIFF8 a single one lists sheet ranges.
class TEXTSheetsTable {
public:
    // In BIFF5 a record's EXTERNNAME records follow it; `firstName` is the number of those read so far.
    void ReadEXTSheet(TBiffReader& reader, int32 firstName);

    // Writes EXTERNCOUNT and the entries as sheets of this workbook; nothing when there are none.
    status_t WriteRecords(TBiffWriter& writer) const;

    // A name that was read keeps the byte that tells how it is encoded.
    const std::string* EXTSheetName(int32 index) const;

    // The index in the table of external names of the BIFF5 record's name with this number, counted
    // from 1; none where the record has no such name. `names` is the count of the names in the table.
    std::optional<int32> NameIndex(int32 index, int32 number, int32 names) const;

    // A sheet range of the first record.
    const TXTIInfo* XTIInfo(int32 index) const;

    // Adds a sheet of this workbook unless it is known, and finds one that was added. The sheet is
    // written under its name as the workbook holds it, where that differs.
    void AddEXTSheetName(std::string_view name, std::string_view written = {});
    std::optional<int32> FindName(std::string_view name) const { return fIndex.Find(name); }

private:
    struct TEXTSheetInfo {
        std::string name;
        std::string written;
        int32 firstName = 0;
        std::vector<TXTIInfo> ranges;
    };

    std::vector<TEXTSheetInfo> fSheets;
    TNameIndex fIndex;
};

// The EXTERNNAME records: names in other workbooks, and add-in functions.
class TEXTNamesTable {
public:
    void ReadEXTName(TBiffReader& reader);

    int32 CountItems() const { return int32(fNames.size()); }
    const std::string* EXTName(int32 index) const;

private:
    std::vector<std::string> fNames;
};

// The SUPBOOK records of BIFF8: the workbook itself, its add-ins, and other workbooks.
class TSupBooksTable {
public:
    // A book's EXTERNNAME records follow it; `firstName` is the number of those read so far.
    void ReadSupBook(TBiffReader& reader, int32 firstName);

    // Only another workbook has a path and sheet names.
    const std::string* SupBookPath(int32 book) const;
    const std::string* SupBookSheetName(int32 book, int32 sheet) const;

    bool IsThisWorkbook(int32 book) const;

    // The index in the table of external names of the book's name with this number, counted from 1;
    // none where the book has no such name. `names` is the count of the names in the table.
    std::optional<int32> NameIndex(int32 book, int32 number, int32 names) const;

private:
    struct TSupBookInfo {
        int32 firstName = 0;
        bool isThisWorkbook = false;
        std::optional<std::string> path;
        std::vector<std::string> sheetNames;
    };

    std::vector<TSupBookInfo> fBooks;
};
