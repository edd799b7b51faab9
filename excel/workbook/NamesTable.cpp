#include "excel/workbook/NamesTable.h"

#include "excel/biff/BiffReader.h"
#include "excel/biff/BiffWriter.h"
#include "excel/biff/Text.h"
#include "kit/doc/ItemAt.h"

namespace {

constexpr uint16 kFunctionName = 0x0002;
constexpr uint16 kBuiltInName = 0x0020;

// A built-in name is stored as one character, its number here.
constexpr std::string_view kBuiltInNames[] = {
    "Consolidate_Area", "Auto_Open",       "Auto_Close",   "Extract",         "Database",
    "Criteria",         "Print_Area",      "Print_Titles", "Recorder",        "Data_Form",
    "Auto_Activate",    "Auto_Deactivate", "Sheet_Title",  "_FilterDatabase",
};

std::string BuiltInName(std::string name)
{
    const auto number = name.size() == 1 ? size_t(uint8(name.front())) : std::size(kBuiltInNames);
    return number < std::size(kBuiltInNames) ? std::string(kBuiltInNames[number]) : name;
}

// The bytes of a NAME record before the name.
constexpr size_t kFixedSize = 14;

}  // namespace

void TNamesTable::ReadName(TBiffReader& reader)
{
    TNameInfo entry;
    entry.options = reader.ReadShort();
    reader.ReadChar();  // keyboard shortcut
    const uint8 nameLength = reader.ReadChar();
    const uint16 definitionLength = reader.ReadShort();
    entry.sheet = reader.ReadShort();
    reader.ReadShort();  // sheet index
    reader.ReadLong();   // lengths of the menu, description, help and status texts
    entry.name = reader.ReadText(nameLength);
    if (entry.options & kBuiltInName)
        entry.name = BuiltInName(std::move(entry.name));
    const ByteSpan definition = reader.ReadBytes(definitionLength);
    entry.definition.assign(definition.begin(), definition.end());
    Add(std::move(entry));
}

status_t TNamesTable::WriteRecords(TBiffWriter& writer) const
{
    TWrittenNames written;
    for (const TNameInfo& entry : fNames) {
        const std::string name = ConvertText(written.Add(entry.name), kBiff5TextLimit);
        writer.BeginRecord(kNameRecord).WriteShort(entry.options).WriteChar(0).WriteChar(name.size());
        writer.WriteShort(entry.definition.size())
            .WriteShort(entry.sheet)
            .WriteShort(entry.sheet)
            .WriteLong(0);
        writer.WriteBytes(AsBytes(name)).WriteBytes(entry.definition).EndRecord();
    }
    return writer.Error();
}

const std::string* TNamesTable::Name(int32 index) const
{
    const TNameInfo* entry = ItemAt(fNames, index);
    return entry ? &entry->name : nullptr;
}

ByteSpan TNamesTable::Definition(int32 index) const
{
    const TNameInfo* entry = ItemAt(fNames, index);
    return entry ? entry->definition : ByteSpan();
}

void TNamesTable::AddFunctionName(std::string_view name)
{
    if (!FindName(name))
        Add({.options = kFunctionName, .name = std::string(name)});
}

void TNamesTable::AddNamedReference(std::string_view name, ByteSpan definition)
{
    const std::optional<int32> known = FindName(name);
    TNameInfo& entry = fNames[known ? *known : Add({.name = std::string(name)})];
    if (definition.empty() || !entry.definition.empty() || entry.options == kFunctionName)
        return;
    if (kFixedSize + ConvertText(name, kBiff5TextLimit).size() + definition.size() <= kBiff5RecordLimit)
        entry.definition.assign(definition.begin(), definition.end());
}

int32 TNamesTable::Add(TNameInfo entry)
{
    const int32 index = CountItems();
    fIndex.Add(entry.name, index);
    fNames.push_back(std::move(entry));
    return index;
}
