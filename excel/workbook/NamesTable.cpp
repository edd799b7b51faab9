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

// As the formula scanner upper-cases the name of a call.
std::string UpperCase(std::string_view name)
{
    std::string upper(name);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c += 'A' - 'a';
    }
    return upper;
}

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

std::optional<int32> TNamesTable::FindFunction(std::string_view name) const
{
    const std::optional<int32> exact = FindName(name);
    return exact ? exact : fFoldedIndex.Find(UpperCase(name));
}

void TNamesTable::AddFunctionName(std::string_view name)
{
    const std::optional<int32> known = FindFunction(name);
    if (!known) {
        Add({.options = kFunctionName, .name = std::string(name)});
        return;
    }
    // Other programs call a name only when it has no definition, as that of a newer function has none
    // that they need.
    fNames[*known].options = kFunctionName;
    fNames[*known].definition.clear();
}

void TNamesTable::AddNamedReference(std::string_view name, ByteSpan definition)
{
    std::optional<int32> known = FindName(name);
    if (const std::optional<int32> called = fFoldedIndex.Find(UpperCase(name));
        !known && called && fNames[*called].options == kFunctionName) {
        fNames[*called].name = name;
        fIndex.Add(name, *called);
        known = called;
    }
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
    fFoldedIndex.Add(UpperCase(entry.name), index);
    fNames.push_back(std::move(entry));
    return index;
}
