#include "word/import/ImportWORD.h"

#include "kit/shell/Formats.h"
#include "platform/interface/Alert.h"
#include "word/format/Sprm.h"
#include "word/format/WordText.h"
#include "word/style/FontTblWORD.h"
#include "word/style/StyleSheetWORD.h"

#include <bit>

namespace {

// Shorter than this, a stream does not even tell its version.
constexpr int32 kMinDocumentSize = 36;

// Each kind of note has a story of its own, a table of its references and a table of where its texts start.
constexpr struct {
    FibLong story;
    FibPair references;
    FibPair texts;
} kNoteKinds[] = {
    {kCcpFtn, kPlcffndRef, kPlcffndTxt},
    {kCcpAtn, kPlcfandRef, kPlcfandTxt},
    {kCcpEdn, kPlcfendRef, kPlcfendTxt},
};

// The first section's odd-page header and footer, by their places among the six stories that each section
// may have: even and odd header, even and odd footer, first-page header and footer.
constexpr struct {
    int place;
    void (TTranslatorSheet::*setPart)(std::unique_ptr<TTranslatorPart>);
} kHeaderStories[] = {
    {1, &TTranslatorSheet::SetHeaderPart},
    {3, &TTranslatorSheet::SetFooterPart},
};

// Word 97 lists all six for each section, after six stories that separate the notes from the text. Word 6
// and 95 list only those that the document properties and the section properties name, in the same order.
constexpr size_t kStoriesOfEachSection = 6;
constexpr uint8 kSeparatorStories = 0x3F;

// Where the properties of a section are, after the positions at which the sections begin.
constexpr size_t kSectionDescriptorSize = 12;
constexpr size_t kSectionPropertiesField = 2;

// The byte of the document properties that names Word 6's separator stories.
constexpr size_t kDopHeaderStoriesOffset = 1;

// One ends the story's last paragraph, and one separates it from the next story.
constexpr int kMarksAfterHeader = 2;

status_t Refuse(const char* reason)
{
    BAlert("Bad Version", reason, "OK", B_STOP_ALERT).Go();
    return kImportCanceled;
}

}  // namespace

std::optional<int32> getOleEntry(const TOLEReader& file, std::string_view name)
{
    return file.FindEntry({name}, TOLEReader::Fallback::kFewestLinks);
}

TImportWORD::TImportWORD(BPositionIO& input, TBlockStreamWriter& output, const BMessage* ioExtension)
    : fFile(&input), fOutput(output), fDoc(ioExtension)
{
}

status_t TImportWORD::DoTranslate()
{
    for (const auto step :
         {&TImportWORD::OpenDocumentStream, &TImportWORD::loadFIB, &TImportWORD::OpenTableStream,
          &TImportWORD::loadDocProperties, &TImportWORD::loadPieceTable, &TImportWORD::loadAllNoteCPs,
          &TImportWORD::loadFileShapes, &TImportWORD::BuildDocument}) {
        if (const status_t status = (this->*step)(); status != B_OK)
            return status;
    }

    // The document holds copies of what it needs, and writing it may take as much memory again.
    fDocumentStream.reset();
    fTableStream.reset();
    return fDoc.Write(fOutput);
}

status_t TImportWORD::OpenStream(std::string_view name, std::unique_ptr<TOLEEntryReader>& stream)
{
    stream = fFile.GetEntryReader(getOleEntry(fFile, name).value_or(kNoEntry));
    // B_ERROR is how the compound file says that it is damaged.
    if (fFile.Error() != B_OK && fFile.Error() != B_ERROR)
        return fFile.Error();
    return stream && fFile.Error() == B_OK ? B_OK : kUnusableInput;
}

status_t TImportWORD::OpenDocumentStream()
{
    return OpenStream(kDocumentStream, fDocumentStream);
}

status_t TImportWORD::OpenTableStream()
{
    if (!IsWord97(fFib.nFib))
        return B_OK;
    return OpenStream(fFib.flags & kFibWhichTblStm ? kTableStream1 : kTableStream0, fTableStream);
}

status_t TImportWORD::loadFIB()
{
    if (fDocumentStream->StreamDataSize() < kMinDocumentSize)
        return kUnusableInput;
    ByteCursor in(fDocumentStream->Bytes());
    fFib = ReadFib(in);
    if (fFib.nFib < kFirstWord6Fib)
        return Refuse("Unsupported File Format Version");
    return in.Failed() || (fFib.flags & kFibEncrypted) ? kUnusableInput : B_OK;
}

// Nothing in the properties is of use to the suite, but a file in which they are misplaced is not trusted.
status_t TImportWORD::loadDocProperties()
{
    return fFib.rgfclcb[kDop].In(TableBytes()) ? B_OK : Refuse("Bad Document Properties");
}

status_t TImportWORD::loadPieceTable()
{
    return fPieces.Load(fFib, fDocumentStream->Bytes(), TableBytes());
}

status_t TImportWORD::loadAllNoteCPs()
{
    for (const auto& kind : kNoteKinds) {
        const FcLcb referencesAt = fFib.rgfclcb[kind.references];
        const FcLcb textsAt = fFib.rgfclcb[kind.texts];
        if (fFib.rglw[kind.story] == 0 || referencesAt.lcb == 0 || textsAt.lcb == 0)
            continue;
        const std::optional<ByteSpan> referenceBytes = referencesAt.In(TableBytes());
        const std::optional<ByteSpan> textBytes = textsAt.In(TableBytes());
        if (!referenceBytes || !textBytes)
            return kUnusableInput;

        ByteCursor references(*referenceBytes);
        ByteCursor texts(*textBytes);
        const int64 story = fFib.StoryStart(kind.story);
        int64 start = story + texts.I32();
        while (std::min(references.Remaining(), texts.Remaining()) >= sizeof(int32)) {
            const int64 end = story + texts.I32();
            fNotes.emplace(references.I32(), NoteText{start, end, kind.story == kCcpEdn});
            start = end;
        }
    }
    return B_OK;
}

// Shapes are not imported either.
status_t TImportWORD::loadFileShapes()
{
    return !IsWord97(fFib.nFib) || fFib.rgfclcb[kPlcspaMom].In(TableBytes()) ? B_OK : kUnusableInput;
}

status_t TImportWORD::BuildDocument()
{
    const ByteSpan text = fDocumentStream->Bytes();
    const ByteSpan tables = TableBytes();
    TPAPXTbl paragraphPages(text, tables, fFib.rgfclcb[kPlcfbtePapx], fFib.nFib);
    TCHPXTbl characterPages(text, tables, fFib.rgfclcb[kPlcfbteChpx], fFib.nFib);
    if (!paragraphPages.Load() || !characterPages.Load())
        return kUnusableInput;

    const TFontTblWORD fonts(tables, fFib.rgfclcb[kSttbfffn], fFib.nFib);
    TStyleSheetWORD styleSheet(tables, fFib.rgfclcb[kStshf], fonts, fFib.nFib, fFib.lid);
    styleSheet.SendStyleMsgs(fDoc);

    TWorkBudget budget(text.size() + tables.size());
    TRunStyles styles({fonts, styleSheet, fFib.nFib}, fFib.lid, fPieces, budget);
    const StorySource source = {fDoc, fPieces, paragraphPages, characterPages, fNotes, styles, budget};

    // The suite's text has no mark after its last paragraph.
    TStoryConverter body(source);
    if (const status_t status = body.processText(0, int64(fFib.rglw[kCcpText]) - 1); status != B_OK)
        return status;
    auto sheet = std::make_unique<TTranslatorSheet>();
    sheet->SetMainPart(body.TakePart());
    const status_t status = processHeaders(source, *sheet);
    fDoc.AddSheet(std::move(sheet));
    return status;
}

status_t TImportWORD::processHeaders(const StorySource& source, TTranslatorSheet& sheet) const
{
    if (fFib.rglw[kCcpHdd] == 0 || fFib.rgfclcb[kPlcfhdd].lcb == 0)
        return B_OK;
    const std::optional<ByteSpan> starts = fFib.rgfclcb[kPlcfhdd].In(TableBytes());
    if (!starts)
        return kUnusableInput;

    const bool isWord6 = !IsWord97(fFib.nFib);
    const uint8 separators = isWord6 ? Word6SeparatorStories() : 0;
    const uint8 section = isWord6 ? Word6FirstSectionStories() : 0;
    for (const auto& [place, setPart] : kHeaderStories) {
        size_t index = kStoriesOfEachSection + place;
        if (isWord6) {
            if ((section & 1U << place) == 0)
                continue;
            index = std::popcount(separators) + std::popcount(uint8(section & ((1U << place) - 1)));
        }
        ByteCursor in(*starts, index * sizeof(int32));
        const int64 start = fFib.StoryStart(kCcpHdd) + in.I32();
        int64 end = fFib.StoryStart(kCcpHdd) + in.I32();
        if (in.Failed() || end <= start)
            continue;
        for (int cut = 0; cut < kMarksAfterHeader && fPieces.UnitAt(end - 1) == kParagraphMark; cut++)
            end--;

        TStoryConverter story(source);
        if (const status_t status = story.processText(start, end); status != B_OK)
            return status;
        (sheet.*setPart)(story.TakePart());
    }
    return B_OK;
}

uint8 TImportWORD::Word6SeparatorStories() const
{
    ByteCursor properties(fFib.rgfclcb[kDop].In(TableBytes()).value_or(ByteSpan()));
    properties.Skip(kDopHeaderStoriesOffset);
    return properties.U8() & kSeparatorStories;
}

// A section without properties has none of the stories.
uint8 TImportWORD::Word6FirstSectionStories() const
{
    ByteCursor sections(fFib.rgfclcb[kPlcfsed].In(TableBytes()).value_or(ByteSpan()));
    const size_t count = (sections.Remaining() - std::min(sections.Remaining(), sizeof(int32)))
                         / (sizeof(int32) + kSectionDescriptorSize);
    sections.Skip((count + 1) * sizeof(int32) + kSectionPropertiesField);
    const int32 at = sections.I32();
    if (count == 0 || sections.Failed() || at < 0)
        return 0;

    const ByteSpan document = fDocumentStream->Bytes();
    ByteCursor properties(document, std::min<size_t>(at, document.size()));
    ByteCursor grpprl(properties.BytesUpTo(properties.U16()));
    uint8 stories = 0;
    while (const std::optional<Sprm> sprm = ReadSPRM(grpprl, fFib.nFib)) {
        if (sprm->opcode == sprmSGprfIhdt)
            stories = ByteCursor(sprm->operand).U8();
    }
    return stories;
}
