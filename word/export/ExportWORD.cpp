#include "word/export/ExportWORD.h"

#include "kit/doc/TextIterator_WP.h"
#include "platform/storage/NodeInfo.h"
#include "platform/support/TextEncoding.h"
#include "word/export/FixedImages.h"
#include "word/format/StreamWriting.h"
#include "word/format/WordText.h"

namespace {

constexpr std::string_view kParagraphEnd = "\n";
constexpr std::string_view kPageBreak = "\f";

const TTranslatorPart_WP* AsTextPart(const TTranslatorPart* part)
{
    return dynamic_cast<const TTranslatorPart_WP*>(part);
}

bool IsBreak(const TSpecialCharacter* special)
{
    return special && special->Kind() == TSpecialCharacter_Break::kKind;
}

// Some readers look for a document's streams only in whole sectors.
void KeepOutOfMiniStream(TOLEEntryWriter& stream)
{
    if (stream.StreamDataSize() < kMiniStreamCutoff)
        setEntryPosition(stream, kMiniStreamCutoff);
}

}  // namespace

TExportWORD::TExportWORD(TBlockStreamReader& input, BPositionIO& output)
    : fInput(input),
      fFile(&output),
      fEntries(createAllEntries(fFile)),
      fDocumentStream(*fFile.EntryWriter(fEntries.document)),
      fTableStream(*fFile.EntryWriter(fEntries.table)),
      fParagraphRuns(fDocumentStream, fTableStream),
      fCharacterRuns(fDocumentStream, fTableStream)
{
    SetTypeIfFile(output, kWordMimeType);
}

status_t TExportWORD::DoTranslate()
{
    if (const status_t status = fDoc.Read(fInput); status != B_OK)
        return status;
    const TTranslatorSheet* sheet = fDoc.SheetPtr(fDoc.ActiveSheetIndex());
    const TTranslatorPart_WP* body = sheet ? AsTextPart(sheet->MainPartPtr()) : nullptr;
    if (!body)
        return B_ERROR;

    initFIB();
    WriteKnownStreams();
    fStyleSheet.AddStyleTable(fDoc.StylesTable(), fFonts);

    const Styles last = processPart(*body, fFib.rglw[kCcpText]);
    fFib.rgfclcb[kStshf] = fStyleSheet.Write(fTableStream);
    const TTranslatorPart_WP* header = AsTextPart(sheet->HeaderPartPtr());
    const TTranslatorPart_WP* footer = AsTextPart(sheet->FooterPartPtr());
    writeSED(header || footer);
    writeHeaders(header, footer, last);
    WriteTables();
    KeepOutOfMiniStream(fDocumentStream);
    writeFIB();
    KeepOutOfMiniStream(fTableStream);
    return fFile.DocumentComplete(TOLEWriter::Ending::kWholeSector);
}

// Siblings are ordered by the length of their names, the shorter ones to the left.
TExportWORD::Entries TExportWORD::createAllEntries(TOLEWriter& file)
{
    Entries entries = {};
    entries.summary = file.NewChildEntry(kStreamEntry, "SummaryInformation", kRootEntryIndex);
    entries.documentSummary = file.NewNextEntry(kStreamEntry, "DocumentSummaryInformation", entries.summary);
    entries.document = file.NewPrevEntry(kStreamEntry, kDocumentStream, entries.summary);
    entries.table = file.NewPrevEntry(kStreamEntry, kTableStream1, entries.document);
    entries.compObj = file.NewNextEntry(kStreamEntry, "CompObj", entries.table);
    return entries;
}

// The block itself is written last, into the room that is left for it here.
void TExportWORD::initFIB()
{
    fFib = PresetFib();
    setEntryPosition(fDocumentStream, fFib.fcMin);
    fParagraphRuns.setFirstFC(fFib.fcMin);
    fCharacterRuns.setFirstFC(fFib.fcMin);
}

void TExportWORD::WriteKnownStreams()
{
    fFile.EntryWriter(fEntries.summary)->WriteBytes(SummaryInformationOLEStream());
    fFile.EntryWriter(fEntries.documentSummary)->WriteBytes(DocumentSummaryInformationOLEStream());
    fFile.EntryWriter(fEntries.compObj)->WriteBytes(CompObjOLEStream());
}

// Everything that follows the text.
void TExportWORD::WriteTables()
{
    setEntryPosition(fDocumentStream, fDocumentStream.StreamDataSize());
    fFib.rgfclcb[kPlcfbteChpx] = fCharacterRuns.write();
    fFib.rgfclcb[kPlcfbtePapx] = fParagraphRuns.write();
    writeLVC();
    Append(kPlcfgram, GramState());
    Append(kSttbSavedBy, SavedBy());
    Append(kCmds, CmdsArr());
    Append(kWss, WssArr());
    writePieceTable();
    fFib.rgfclcb[kSttbfffn] = fFonts.Write(fTableStream);
    writeDOP();
}

// Writes a part's text and the mark of its last paragraph. Gives the styles of its last run.
TExportWORD::Styles TExportWORD::processPart(const TTranslatorPart_WP& part, int32& characters)
{
    Styles styles = fDefaultStyles;
    if (part.TotalLength() == 0) {
        WriteEmptyParagraph(styles, characters);
        return styles;
    }

    size_t paragraphSize = 0;
    TTextIterator_WP runs(part);
    for (std::string_view text; !(text = runs.NextTextRun()).empty();) {
        styles.paragraph = runs.ParagraphStylePtr() ? runs.ParagraphStylePtr() : &fDefaultStyle;
        styles.character = runs.CharacterStylePtr() ? runs.CharacterStylePtr() : &fDefaultStyle;
        const size_t size = processText(IsBreak(runs.SpecialCharacter()) ? kPageBreak : text, characters);
        paragraphSize += size;
        if (runs.IsParEnd())
            fParagraphRuns.addRun(std::exchange(paragraphSize, 0), *styles.paragraph, fFonts, fStyleSheet);
        fCharacterRuns.addRun(size, *styles.character, fFonts, fStyleSheet);
    }

    const size_t markSize = processText(kParagraphEnd, characters);
    fCharacterRuns.extendLastRun(markSize);
    fParagraphRuns.extendLastRun(markSize);
    return styles;
}

// Appends text to the document's stream and gives the bytes that it takes there.
size_t TExportWORD::processText(std::string_view text, int32& characters)
{
    convertToUnicodeBuffer(text);
    if (fDocumentStream.WriteBytes(AsBytes(fUnits)) == B_OK) {
        fFib.fcMac += int32(fUnits.size());
        characters += int32(fUnits.size() / sizeof(char16_t));
    }
    return fUnits.size();
}

void TExportWORD::convertToUnicodeBuffer(std::string_view text)
{
    fUnits.clear();
    convert_from_utf8(B_UNICODE_LE_CONVERSION, text, fUnits);
    for (size_t i = 0; i < fUnits.size(); i += sizeof(char16_t)) {
        char& lowByte = fUnits[i];
        char& highByte = fUnits[i + 1];
        const auto unit = char16_t(uint8(lowByte) | uint8(highByte) << 8);
        if (unit == TTranslatorPart_WP::kParagraphEnd)
            lowByte = kParagraphMark;
        else if (unit == kLineBreak)
            lowByte = kLineBreakMark;
        else if (unit == kNonBreakingHyphenCharacter || unit == kSoftHyphenCharacter) {
            lowByte = char(unit == kSoftHyphenCharacter ? kOptionalHyphen : kNonBreakingHyphen);
            highByte = 0;
        }
    }
}

void TExportWORD::WriteEmptyParagraph(Styles styles, int32& characters)
{
    const size_t size = processText(kParagraphEnd, characters);
    fCharacterRuns.addRun(size, *styles.character, fFonts, fStyleSheet);
    fParagraphRuns.addRun(size, *styles.paragraph, fFonts, fStyleSheet);
}

int32 TExportWORD::CharactersWritten() const
{
    return (fFib.fcMac - fFib.fcMin) / int32(sizeof(char16_t));
}

// One section, without properties. Some readers ignore a section that has no list of them, and its header and
// footer with it; for those, two of the zeros before the text serve as an empty list.
void TExportWORD::writeSED(bool hasHeaders)
{
    constexpr int16 kFileNumber = 4;
    constexpr int32 kNowhere = -1;
    const int32 properties = hasHeaders ? fFib.fcMin - int32(sizeof(int16)) : kNowhere;
    ByteWriter table;
    table.I32(0).I32(CharactersWritten()).I16(kFileNumber).I32(properties).I16(0).I32(kNowhere);
    Append(kPlcfsed, table.Span());
}

// The stories are six separators of notes, the even and the odd header, the even and the odd footer, and the
// first page's header and footer. Only the odd ones get text, each followed by an empty paragraph; one more
// closes them all.
void TExportWORD::writeHeaders(const TTranslatorPart_WP* header, const TTranslatorPart_WP* footer,
                               Styles lastOfBody)
{
    constexpr size_t kStoriesBeforeHeader = 7;
    constexpr int32 kClosingLength = 3;

    if (!header && !footer)
        return Append(kPlcfhdd, {});

    int32& characters = fFib.rglw[kCcpHdd];
    ByteWriter starts;
    starts.Zeros((kStoriesBeforeHeader + 1) * sizeof(int32));
    for (const TTranslatorPart_WP* part : {header, footer}) {
        if (part) {
            processPart(*part, characters);
            WriteEmptyParagraph(fDefaultStyles, characters);
        }
        starts.I32(characters).I32(characters);
    }
    Append(kPlcfhdd, starts.I32(characters).I32(characters + kClosingLength).Span());
    WriteEmptyParagraph(fDefaultStyles, characters);

    // Text of several stories ends with a mark that belongs to none.
    int32 uncounted = 0;
    WriteEmptyParagraph(lastOfBody, uncounted);
}

// A page of list levels with one run that covers all of the text.
void TExportWORD::writeLVC()
{
    ByteWriter page;
    page.I32(fFib.fcMin).I32(fFib.fcMac);
    page.Zeros(kPageRunCountOffset - page.Size()).U8(1);
    const int32 number = AppendPage(fDocumentStream, page.Span());
    fFib.rglw[kPnLvcFirst] = number;
    fFib.rglw[kCpnBteLvc] = 1;
    Append(kPlcfbteLvc, ByteWriter().I32(0).I32(CharactersWritten()).I32(number).Span());
}

// One piece of UTF-16 text.
void TExportWORD::writePieceTable()
{
    constexpr uint16 kPieceFlags = 0x0030;
    ByteWriter pieces;
    pieces.I32(0).I32(CharactersWritten()).U16(kPieceFlags).I32(fFib.fcMin).U16(0);
    Append(kClx, ByteWriter().U8(kClxPieces).U32(pieces.Size()).Bytes(pieces.Span()).Span());
}

void TExportWORD::writeDOP()
{
    Append(kDop, StaticDop());
}

void TExportWORD::writeFIB()
{
    fFib.rglw[kCbMac] = fDocumentStream.StreamDataSize();
    setEntryPosition(fDocumentStream, 0);
    fDocumentStream.WriteBytes(FlattenFib(fFib));
}

void TExportWORD::Append(FibPair pair, ByteSpan structure)
{
    fFib.rgfclcb[pair] = AppendStructure(fTableStream, structure);
}
