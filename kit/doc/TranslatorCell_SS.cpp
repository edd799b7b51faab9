#include "kit/doc/TranslatorCell_SS.h"

#include "kit/doc/ModelSupport.h"

namespace {

constexpr int32 kResultID = 'cRES';

template <typename T>
double ReadAs(TBlockStreamReader& reader, status_t (TBlockStreamReader::*read)(T*))
{
    T value = 0;
    (reader.*read)(&value);
    return value;
}

std::optional<double> ReadNumber(TBlockStreamReader& reader)
{
    switch (reader.BlockKind()) {
    case kDoubleBlock: return ReadAs(reader, &TBlockStreamReader::ReadDouble);
    case kFloatBlock: return ReadAs(reader, &TBlockStreamReader::ReadFloat);
    case kInt32Block: return ReadAs(reader, &TBlockStreamReader::ReadInt32);
    default: return std::nullopt;
    }
}

}  // namespace

void TTranslatorCell_SS::SetCellID(int32 row, int32 column)
{
    fRow = row;
    fColumn = column;
}

status_t TTranslatorCell_SS::Write(TBlockStreamWriter& writer) const
{
    WriteChunk(writer, kCellID);
    return writer.Error();
}

void TTranslatorCell_SS::WriteChunk(TBlockStreamWriter& writer, int32 chunkID) const
{
    writer.BeginChunk(chunkID);
    if (fKind != kCellUntyped)
        WriteCode(writer, kKindID, fKind);
    writer.WriteInt32(kColumnID, fColumn);
    WriteStringIfSet(writer, kCellTextID, fValueText);
    WriteStringIfSet(writer, kCellFormulaID, fFormulaText);
    if (fValue)
        writer.WriteDouble(kValueID, *fValue);
    fStyle.Write(writer);
    if (fResult)
        fResult->WriteChunk(writer, kResultID);
    writer.EndChunk(chunkID);
}

status_t TTranslatorCell_SS::Read(TBlockStreamReader& reader, const TTranslatorDoc* doc, int32 row)
{
    fRow = row;
    return reader.ForEachBlock([&](int32 id) { ReadBlock(reader, id, doc); });
}

void TTranslatorCell_SS::ReadBlock(TBlockStreamReader& reader, int32 id, const TTranslatorDoc* doc)
{
    switch (id) {
    case kKindID: fKind = ReadCode(reader); break;
    case kColumnID: reader.ReadInt32(&fColumn); break;
    case kCellTextID: fValueText = reader.ReadString(); break;
    case kCellFormulaID: fFormulaText = reader.ReadString(); break;
    case kValueID: fValue = ReadNumber(reader); break;
    case kStyleID:
    case kStyleIndexID: fStyle.Read(reader, StylesOf(doc)); break;
    case kResultID: ReadResult(reader, doc); break;
    }
}

// The result's blocks lie either directly in the chunk or in a cell chunk inside it.
void TTranslatorCell_SS::ReadResult(TBlockStreamReader& reader, const TTranslatorDoc* doc)
{
    fResult = std::make_unique<TTranslatorCell_SS>();
    fResult->fRow = fRow;
    reader.ForEachBlock([&](int32 id) {
        if (id == kCellID)
            fResult->Read(reader, doc, fRow);
        else
            fResult->ReadBlock(reader, id, doc);
    });
}
