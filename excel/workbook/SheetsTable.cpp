#include "excel/workbook/SheetsTable.h"

#include "excel/biff/BiffReader.h"
#include "kit/doc/ItemAt.h"
#include "kit/shell/Assertion.h"

void TSheetsTable::ReadSheet(TBiffReader& reader)
{
    const int32 start = reader.ReadLong();
    const uint16 flags = reader.ReadShort();
    AddSheet(reader.ReadText(uint8(reader.ReadChar())), start, flags);
}

void TSheetsTable::AddSheet(std::string name, int32 start, uint16 flags)
{
    fSheets.push_back({start, flags, std::move(name)});
}

const std::string* TSheetsTable::SheetName(int32 index) const
{
    const TSheetInfo* sheet = ItemAt(fSheets, index);
    return sheet ? &sheet->name : nullptr;
}

const TSheetsTable::TSheetInfo& TSheetsTable::Sheet(int32 index) const
{
    ASSERT(index >= 0 && index < CountItems());
    return fSheets[index];
}
