/*
 * Stores the records through which formulas reach other sheets and workbooks, and answers lookups
 * by index or number. The sheet and book tables note how many external names had been read when an
 * entry began; NameIndex uses these marks to turn a number within one entry into a position in the
 * common table of names. Records must therefore be read in file order. For export, sheets are
 * added by name to the sheet table, which writes them out again.
 */
#include "excel/workbook/ExternalTables.h"

#include "excel/biff/BiffReader.h"
#include "excel/biff/BiffWriter.h"
#include "kit/doc/ItemAt.h"

namespace {

// The names of a record are those read after it and before the next record: the names from `first` to
// `end`, numbered from 1.
std::optional<int32> NumberedName(int32 first, int32 end, int32 number)
{
    // With names from 3 to before 5, number 1 gives 3 and number 2 gives 4, while 0 and 3 give
    // none.
    return number >= 1 && number <= end - first ? std::optional(first + number - 1) : std::nullopt;
}

}  // namespace

void TEXTSheetsTable::ReadEXTSheet(TBiffReader& reader, int32 firstName)
{
    // The entry is added before anything is read, so even an empty record takes up its index.
    TEXTSheetInfo& entry = fSheets.emplace_back();
    entry.firstName = firstName;
    if (!reader.IsBiff8()) {
        entry.name = reader.ReadCountedText();
        return;
    }
    // The stated count is an upper limit: the loop also ends when CheckContinue finds no more
    // data.
    for (uint16 left = reader.ReadShort(); left > 0 && reader.CheckContinue(sizeof(uint16)); left--) {
        TXTIInfo& range = entry.ranges.emplace_back();
        range.book = reader.ReadShort();
        range.firstSheet = reader.ReadShort();
        range.lastSheet = reader.ReadShort();
    }
}

status_t TEXTSheetsTable::WriteRecords(TBiffWriter& writer) const
{
    constexpr char kSheetOfThisWorkbook = 0x03;
    if (!fSheets.empty())
        writer.WriteRecord(kExternCountRecord, {int32(fSheets.size())});
    // The mark goes in front of the text as its first byte. The name as the workbook holds it
    // takes precedence; without one, the lookup name is written.
    for (const TEXTSheetInfo& entry : fSheets)
        writer.BeginRecord(kExternSheetRecord)
            .WriteByteCountedText(kSheetOfThisWorkbook + (entry.written.empty() ? entry.name : entry.written))
            .EndRecord();
    return writer.Error();
}

const std::string* TEXTSheetsTable::EXTSheetName(int32 index) const
{
    const TEXTSheetInfo* entry = ItemAt(fSheets, index);
    return entry ? &entry->name : nullptr;
}

std::optional<int32> TEXTSheetsTable::NameIndex(int32 index, int32 number, int32 names) const
{
    const TEXTSheetInfo* entry = ItemAt(fSheets, index);
    // The names of an entry end where those of the next begin; for the last entry they run to the
    // end of the table. With starts 0 and 3 and five names, number 2 of the second entry is name
    // 4.
    const TEXTSheetInfo* next = ItemAt(fSheets, index + 1);
    return entry ? NumberedName(entry->firstName, next ? next->firstName : names, number) : std::nullopt;
}

const TXTIInfo* TEXTSheetsTable::XTIInfo(int32 index) const
{
    return fSheets.empty() ? nullptr : ItemAt(fSheets.front().ranges, index);
}

void TEXTSheetsTable::AddEXTSheetName(std::string_view name, std::string_view written)
{
    // A repeated name keeps its first entry and position. ReadEXTSheet does not fill fIndex, so
    // names that were read are not found here.
    if (FindName(name))
        return;
    fIndex.Add(name, int32(fSheets.size()));
    fSheets.push_back({.name = std::string(name), .written = std::string(written)});
}

void TEXTNamesTable::ReadEXTName(TBiffReader& reader)
{
    reader.ReadShort();  // options
    reader.ReadLong();   // reserved
    // The length is one byte; the cast keeps a value such as 200 from being taken as negative.
    fNames.push_back(reader.ReadText(uint8(reader.ReadChar())));
}

const std::string* TEXTNamesTable::EXTName(int32 index) const
{
    return ItemAt(fNames, index);
}

void TSupBooksTable::ReadSupBook(TBiffReader& reader, int32 firstName)
{
    // The workbook itself and its add-ins have a mark where other books have a path.
    constexpr int16 kThisWorkbookMark = 0x0401;

    TSupBookInfo& book = fBooks.emplace_back();
    book.firstName = firstName;
    uint16 sheets = reader.ReadShort();
    // After the sheet count, a book with a path has more than two bytes left. With two or fewer,
    // the rest is a mark: 0x0401 means this workbook, and another value leaves isThisWorkbook
    // false and the path unset.
    if (reader.BytesLeft() <= int32(sizeof(kThisWorkbookMark))) {
        book.isThisWorkbook = reader.ReadShort() == kThisWorkbookMark;
        return;
    }
    book.path = reader.ReadFileName(uint16(reader.ReadShort()));
    for (; sheets > 0 && reader.CheckContinue(sizeof(uint16)); sheets--)
        book.sheetNames.push_back(reader.ReadUnicodeString(uint16(reader.ReadShort())));
}

const std::string* TSupBooksTable::SupBookPath(int32 book) const
{
    const TSupBookInfo* entry = ItemAt(fBooks, book);
    // The path is optional, so a book without one gives null, just like an index outside the
    // table.
    return entry && entry->path ? &*entry->path : nullptr;
}

const std::string* TSupBooksTable::SupBookSheetName(int32 book, int32 sheet) const
{
    const TSupBookInfo* entry = ItemAt(fBooks, book);
    return entry ? ItemAt(entry->sheetNames, sheet) : nullptr;
}

bool TSupBooksTable::IsThisWorkbook(int32 book) const
{
    const TSupBookInfo* entry = ItemAt(fBooks, book);
    return entry && entry->isThisWorkbook;
}

std::optional<int32> TSupBooksTable::NameIndex(int32 book, int32 number, int32 names) const
{
    // Works like the lookup for sheets: the next book's first name, or the count of names after
    // the last book, is the limit.
    const TSupBookInfo* entry = ItemAt(fBooks, book);
    const TSupBookInfo* next = ItemAt(fBooks, book + 1);
    return entry ? NumberedName(entry->firstName, next ? next->firstName : names, number) : std::nullopt;
}
