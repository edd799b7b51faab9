#include "kit/doc/TranslatorCell_SS.h"

#include "kit/doc/BlockAssembly.h"
#include "kit/doc/ModelSupport.h"

namespace {

constexpr int32 kResultID = 'cRES';

// The reading is a template argument, so that it is inlined: every number of a spreadsheet is read here.
template <typename T, status_t (TBlockStreamReader::*read)(T*)>
double ReadAs(TBlockStreamReader& reader)
{
    T value = 0;
    (reader.*read)(&value);
    return value;
}

// The text to read into, whose room a repeated block reuses.
std::string& Emplaced(std::optional<std::string>& text)
{
    return text ? *text : text.emplace();
}

[[gnu::always_inline]] inline std::optional<double> ReadNumber(TBlockStreamReader& reader)
{
    switch (reader.BlockKind()) {
    case kDoubleBlock: return ReadAs<double, &TBlockStreamReader::ReadDouble>(reader);
    case kFloatBlock: return ReadAs<float, &TBlockStreamReader::ReadFloat>(reader);
    case kInt32Block: return ReadAs<int32, &TBlockStreamReader::ReadInt32>(reader);
    default: return std::nullopt;
    }
}

// The kinds whose text only displays what the cell's value or, for a formula, its result holds.
bool IsValueKind(uint32 kind)
{
    switch (kind) {
    case kCellFormula:
    case kCellBool:
    case kCellDouble:
    case kCellFloat:
    case kCellLong:
    case kCellTime:
    case kCellError: return true;
    default: return false;
    }
}

// Whether the style is the sheet's own entry, which has been written if the sheet has.
bool IsEntryOf(const TTranslatorStyle* style, const TTranslatorStylesTable* sheet)
{
    return sheet && style->StyleSheet() == sheet && (*sheet)[style->Index()] == style;
}

}  // namespace

const std::optional<std::string> TTranslatorCell_SS::kNoText;

struct TTranslatorCell_SS::Extras {
    std::optional<std::string> formulaText;
    std::optional<TTranslatorCell_SS> result;
    std::unique_ptr<TTranslatorStyle> ownStyle;
};

void TTranslatorCell_SS::ExtrasDeleter::operator()(Extras* extras) const
{
    std::default_delete<Extras>()(extras);
}

TTranslatorCell_SS::Extras& TTranslatorCell_SS::OwnExtras()
{
    if (!fExtras)
        fExtras.reset(new Extras());
    return *fExtras;
}

void TTranslatorCell_SS::KeepOwnStyleIf(const TTranslatorStyle* style)
{
    if (fExtras->ownStyle.get() != style)
        fExtras->ownStyle.reset();
}

void TTranslatorCell_SS::SetStylePtr(TStyleRef style)
{
    std::unique_ptr<TTranslatorStyle> owned = style.Disown();
    if (!owned) {
        SetStylePtr(style.Get());
        return;
    }
    fStyle = owned.get();
    OwnExtras().ownStyle = std::move(owned);
}

const std::optional<std::string>& TTranslatorCell_SS::ExtrasFormulaText() const
{
    return fExtras->formulaText;
}

void TTranslatorCell_SS::SetFormulaText(std::string text)
{
    OwnExtras().formulaText = std::move(text);
}

const TTranslatorCell_SS* TTranslatorCell_SS::ExtrasResult() const
{
    return fExtras->result ? &*fExtras->result : nullptr;
}

std::optional<double> TTranslatorCell_SS::ExtrasValue() const
{
    if (fExtras->result)
        return fExtras->result->GetValue();
    return fHasValue ? std::optional(fValue) : std::nullopt;
}

void TTranslatorCell_SS::SetValue(double value)
{
    fValue = value;
    fHasValue = true;
}

void TTranslatorCell_SS::SetResult(TTranslatorCell_SS result)
{
    OwnExtras().result = std::move(result);
}

status_t TTranslatorCell_SS::Write(TBlockStreamWriter& writer) const
{
    TBlockAssembly blocks(writer);
    Write(blocks);
    return blocks.Flush();
}

void TTranslatorCell_SS::Write(TBlockAssembly& blocks, const TTranslatorStylesTable* writtenStyles) const
{
    WriteChunk(blocks, kCellID, writtenStyles);
}

void TTranslatorCell_SS::WriteChunk(TBlockAssembly& blocks, int32 chunkID,
                                    const TTranslatorStylesTable* writtenStyles) const
{
    blocks.BeginChunk(chunkID);
    if (fKind != kCellUntyped)
        blocks.WriteInt32(kKindID, int32(fKind));
    blocks.WriteInt32(kColumnID, fColumn);
    if (fHasValueText)
        blocks.WriteString(kCellTextID, fValueText);
    if (const std::optional<std::string>& formula = FormulaText())
        blocks.WriteString(kCellFormulaID, *formula);
    if (fHasValue)
        blocks.WriteDouble(kValueID, fValue);
    if (const TTranslatorStyle* style = fStyle; style && IsEntryOf(style, writtenStyles)) {
        // What the style would write itself, put with the other blocks: writing it directly would hand
        // them over first, for nearly every cell.
        blocks.WriteInt32(kStyleIndexID, style->Index());
    } else if (style) {
        blocks.Flush();
        style->Write(blocks.Writer());
    }
    if (const TTranslatorCell_SS* result = Result())
        result->WriteChunk(blocks, kResultID, writtenStyles);
    blocks.EndChunk(chunkID);
}

// Flattened, so that the loop over a cell's blocks and the reading of each are one piece of code: it runs
// for every cell of a spreadsheet.
[[gnu::flatten]] status_t TTranslatorCell_SS::Read(TBlockStreamReader& reader, const TTranslatorDoc* doc,
                                                   int32 row)
{
    fRow = row;
    return reader.ForEachBlock([&](int32 id) { ReadBlock(reader, id, doc); });
}

void TTranslatorCell_SS::ReadBlock(TBlockStreamReader& reader, int32 id, const TTranslatorDoc* doc)
{
    switch (id) {
    case kKindID: fKind = ReadCode(reader); break;
    case kColumnID: reader.ReadInt32(&fColumn); break;
    case kCellTextID:
        // The kind comes before the text in what a document writes.
        if (doc && !doc->ReadsValueTexts() && IsValueKind(fKind))
            break;
        fHasValueText = true;
        reader.ReadString(fValueText);
        break;
    case kCellFormulaID: reader.ReadString(Emplaced(OwnExtras().formulaText)); break;
    case kValueID: {
        const std::optional<double> value = ReadNumber(reader);
        fHasValue = value.has_value();
        fValue = value.value_or(0);
        break;
    }
    case kStyleID: {
        // A whole style, which the cell then owns.
        TStyleRef style;
        style.Read(reader, StylesOf(doc));
        SetStylePtr(std::move(style));
        break;
    }
    case kStyleIndexID: {
        // As TStyleRef::Read does, inline: nearly every cell refers to a style of the sheet.
        int32 index = 0;
        if (reader.ReadInt32(&index) == B_OK && doc)
            SetStylePtr(doc->StylesTable()[index]);
        break;
    }
    case kResultID: ReadResult(reader, doc); break;
    }
}

// The result's blocks lie either directly in the chunk or in a cell chunk inside it.
void TTranslatorCell_SS::ReadResult(TBlockStreamReader& reader, const TTranslatorDoc* doc)
{
    // A repeated result replaces the one before.
    TTranslatorCell_SS& result = OwnExtras().result.emplace();
    result.fRow = fRow;
    reader.ForEachBlock([&](int32 id) {
        if (id == kCellID)
            result.Read(reader, doc, fRow);
        else
            result.ReadBlock(reader, id, doc);
    });
}
