/*
 * Writes and reads the objects anchored in a part's text. Write puts out what all kinds share and
 * then calls WriteData for the blocks of the particular kind. On the way back the kind has already
 * been read when ReadData runs; it hands each remaining block to ReadBlock, where a derived class
 * takes its own ids and passes the others to the base, which ignores those it does not know.
 */
#include "kit/doc/SpecialCharacter.h"

#include "kit/doc/ModelSupport.h"

#include <algorithm>

namespace {

constexpr int32 kFrameID = 'fram';
constexpr int32 kImageID = 'bits';

constexpr int32 kAutoNumberID = 'auto';
constexpr int32 kIsEndnoteID = 'endN';
constexpr int32 kCustomMarkID = 'mark';

// The id at position i belongs to fTexts[i], in writing and in reading, so the order here must not
// change on its own.
constexpr std::array<int32, 3> kFormulaTextIDs = {'spfm', 'spfr', 'spfs'};

}  // namespace

status_t TSpecialCharacter::Write(TBlockStreamWriter& writer) const
{
    writer.BeginChunk(kSpecialCharacterID);
    WriteCode(writer, kKindID, Kind());
    writer.WriteInt32(kIndexID, fOffset);
    WriteStringIfSet(writer, kTextID, fText);
    WriteData(writer);
    return writer.EndChunk(kSpecialCharacterID);
}

status_t TSpecialCharacter::ReadData(TBlockStreamReader& reader, TTranslatorDoc& doc)
{
    return reader.ForEachRemainingBlock([&](int32 id) { ReadBlock(reader, id, doc); });
}

void TSpecialCharacter::ReadBlock(TBlockStreamReader& reader, int32 id, TTranslatorDoc&)
{
    switch (id) {
    case kIndexID: reader.ReadInt32(&fOffset); break;
    case kTextID: fText = reader.ReadString(); break;
    }
}

void TSpecialCharacter_Frame::WriteData(TBlockStreamWriter& writer) const
{
    writer.BeginChunk(kFrameID);
    if (fPart) {
        // The kind has to precede the part, because ReadFrame creates the part as soon as it meets
        // the part's block.
        WriteCode(writer, kKindID, fPart->PartKind());
        fPart->Write(writer, kPartID);
    }
    fStyle.Write(writer);
    if (fImage)
        writer.WriteBitmap(kImageID, fImage.get());
    writer.EndChunk(kFrameID);
}

void TSpecialCharacter_Frame::ReadBlock(TBlockStreamReader& reader, int32 id, TTranslatorDoc& doc)
{
    if (id == kFrameID)
        ReadFrame(reader, doc);
    else
        TSpecialCharacter::ReadBlock(reader, id, doc);
}

void TSpecialCharacter_Frame::ReadFrame(TBlockStreamReader& reader, TTranslatorDoc& doc)
{
    uint32 partKind = 0;
    reader.ForEachBlock([&](int32 id) {
        switch (id) {
        case kKindID: partKind = ReadCode(reader); break;
        case kPartID:
            // Uses the kind read so far, or 0 if none has come. Where no part results, the content
            // is passed over; a plain block in place of a chunk leaves the new part without
            // content.
            fPart = doc.CreatePart(partKind);
            if (fPart && reader.AtChunkBegin())
                fPart->ReadData(reader);
            break;
        case kStyleID:
        case kStyleIndexID: fStyle.Read(reader, &doc.StylesTable()); break;
        case kImageID: reader.ReadBitmap(&fImage); break;
        }
    });
}

// Unlike a frame, writes no separate kind for the content. Both flags are always written, so the
// defaults in the class matter only for a stream that lacks them.
void TSpecialCharacter_Footnote::WriteData(TBlockStreamWriter& writer) const
{
    writer.WriteBool(kAutoNumberID, fAutoNumber);
    writer.WriteBool(kIsEndnoteID, fIsEndnote);
    WriteStringIfSet(writer, kCustomMarkID, fMark);
    if (fContent)
        fContent->Write(writer, kPartID);
}

void TSpecialCharacter_Footnote::ReadBlock(TBlockStreamReader& reader, int32 id, TTranslatorDoc& doc)
{
    switch (id) {
    case kAutoNumberID: reader.ReadBool(&fAutoNumber); break;
    case kIsEndnoteID: reader.ReadBool(&fIsEndnote); break;
    case kCustomMarkID: fMark = reader.ReadString(); break;
    case kPartID: fContent = doc.ReadPart(reader); break;
    default: TSpecialCharacter::ReadBlock(reader, id, doc);
    }
}

void TSpecialCharacter_Break::WriteData(TBlockStreamWriter& writer) const
{
    writer.WriteInt32(kValueID, fBreakKind);
}

void TSpecialCharacter_Break::ReadBlock(TBlockStreamReader& reader, int32 id, TTranslatorDoc& doc)
{
    if (id == kValueID)
        reader.ReadInt32(&fBreakKind);
    else
        TSpecialCharacter::ReadBlock(reader, id, doc);
}

void TSpecialCharacter_Formula::WriteData(TBlockStreamWriter& writer) const
{
    for (size_t i = 0; i < fTexts.size(); i++)
        WriteStringIfSet(writer, kFormulaTextIDs[i], fTexts[i]);
}

void TSpecialCharacter_Formula::ReadBlock(TBlockStreamReader& reader, int32 id, TTranslatorDoc& doc)
{
    // An unknown id gives the position past the end, 3, which is no index into fTexts and so goes
    // to the base; 'spfr' gives 1. Absent texts are not written, so the id alone tells which text
    // a block holds.
    const size_t index = std::ranges::find(kFormulaTextIDs, id) - kFormulaTextIDs.begin();
    if (index < fTexts.size())
        fTexts[index] = reader.ReadString();
    else
        TSpecialCharacter::ReadBlock(reader, id, doc);
}
