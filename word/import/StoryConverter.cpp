#include "word/import/StoryConverter.h"

#include "kit/doc/TranslatorDoc.h"
#include "kit/shell/Formats.h"
#include "platform/support/TextEncoding.h"
#include "platform/support/Unicode.h"
#include "word/format/WordText.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

// Text in a symbol font is stored in the private use area, from here.
constexpr char16_t kSymbolBase = 0xF000;

bool IsCopied(uint8 byte)
{
    return byte >= ' ' && byte <= INT8_MAX;
}

// Whether each byte of `word` is printable ASCII. Below 0x80, adding 0x60 sets a byte's top bit from the
// blank up, and carries into no other byte.
bool AllBytesCopied(uint64 word)
{
    constexpr uint64 kEachByte = 0x0101010101010101;
    constexpr uint64 kTopBits = kEachByte * 0x80;
    return (word & kTopBits) == 0 && ((word + kEachByte * 0x60) & kTopBits) == kTopBits;
}

// The same for the four UTF-16 units of each word, whose high bytes must be 0.
bool AllUnitsCopied(uint64 word, uint64 other = 0x0020002000200020)
{
    constexpr uint64 kEachUnit = 0x0001000100010001;
    constexpr uint64 kTopBits = kEachUnit * 0x80;
    return ((word | other) & kEachUnit * 0xFF80) == 0
           && ((word + kEachUnit * 0x60) & (other + kEachUnit * 0x60) & kTopBits) == kTopBits;
}

// The low bytes of the four units of `word`, in their order.
uint32 Narrowed(uint64 word)
{
    word = (word | word >> 8) & 0x0000FFFF0000FFFF;
    return uint32(word | word >> 16);
}

// Eight UTF-16 units in a vector of the compiler's, which tests and narrows them all in a few instructions on
// any machine with such registers, and in a loop on one without.
using UnitVector = uint16 __attribute__((vector_size(16)));
using NarrowedVector = uint8 __attribute__((vector_size(8)));
constexpr size_t kUnitsInVector = sizeof(UnitVector) / sizeof(char16_t);

// Nonzero where a unit of `units` is not printable ASCII, by the test of AllUnitsCopied.
UnitVector Uncopied(UnitVector units)
{
    return (units & 0xFF80) | (~(units + 0x60) & 0x80);
}

bool IsZero(UnitVector units)
{
    uint64 halves[sizeof(UnitVector) / sizeof(uint64)];
    std::memcpy(halves, &units, sizeof(units));
    return (halves[0] | halves[1]) == 0;
}

// Narrows the units from `unit` on into `narrowed` sixteen at a time, while they are printable ASCII and
// `limit` leaves room, and says how many.
size_t NarrowVectors(const uint8* unit, size_t limit, uint8* narrowed)
{
    // The units are little-endian, and the vectors hold them as the machine does.
    if constexpr (std::endian::native != std::endian::little)
        return 0;
    size_t filled = 0;
    for (; filled + 2 * kUnitsInVector <= limit; unit += 2 * sizeof(UnitVector)) {
        UnitVector first;
        UnitVector second;
        std::memcpy(&first, unit, sizeof(first));
        std::memcpy(&second, unit + sizeof(first), sizeof(second));
        if (!IsZero(Uncopied(first) | Uncopied(second)))
            break;
        const NarrowedVector firstBytes = __builtin_convertvector(first, NarrowedVector);
        const NarrowedVector secondBytes = __builtin_convertvector(second, NarrowedVector);
        std::memcpy(narrowed + filled, &firstBytes, sizeof(firstBytes));
        std::memcpy(narrowed + filled + kUnitsInVector, &secondBytes, sizeof(secondBytes));
        filled += 2 * kUnitsInVector;
    }
    return filled;
}

// Appends the printable ASCII characters with which `units` starts, and says how many they are. Most text is
// such characters, so each width has a loop of its own that tests eight bytes at a time, and UTF-16 text one
// before it that tests sixteen units.
size_t CopyASCII(ByteSpan units, size_t unitSize, std::string& text)
{
    constexpr size_t kWord = sizeof(uint64);
    size_t count = 0;
    if (unitSize == 1) {
        while (count + kWord <= units.size() && AllBytesCopied(LoadLE<uint64>(units.data() + count)))
            count += kWord;
        while (count < units.size() && IsCopied(units[count]))
            count++;
        text.append(AsText(units.first(count)));
        return count;
    }

    // UTF-16 units are narrowed in a small buffer as they are tested, so that the text is written once.
    constexpr size_t kUnitsInWord = kWord / sizeof(char16_t);
    const size_t available = units.size() / unitSize;
    std::array<uint8, 256> narrowed;
    while (count < available) {
        const uint8* unit = units.data() + count * unitSize;
        const size_t limit = std::min(available - count, narrowed.size());
        size_t filled = NarrowVectors(unit, limit, narrowed.data());
        unit += filled * unitSize;
        for (; filled + 2 * kUnitsInWord <= limit; unit += 2 * kWord) {
            const uint64 first = LoadLE<uint64>(unit);
            const uint64 second = LoadLE<uint64>(unit + kWord);
            if (!AllUnitsCopied(first, second))
                break;
            StoreLE(narrowed.data() + filled, uint64(Narrowed(first)) | uint64(Narrowed(second)) << 32);
            filled += 2 * kUnitsInWord;
        }
        for (; filled + kUnitsInWord <= limit && AllUnitsCopied(LoadLE<uint64>(unit)); unit += kWord) {
            StoreLE(narrowed.data() + filled, Narrowed(LoadLE<uint64>(unit)));
            filled += kUnitsInWord;
        }
        for (; filled < limit && IsCopied(unit[0]) && unit[1] == 0; unit += unitSize)
            narrowed[filled++] = unit[0];
        text.append(AsText(std::span(narrowed).first(filled)));
        count += filled;
        if (filled < limit)
            break;
    }
    return count;
}

char32_t MapControlCharacter(char16_t unit)
{
    switch (unit) {
    case '\t': return '\t';
    case kLineBreakMark: return kLineBreak;
    case kParagraphMark: return TTranslatorPart_WP::kParagraphEnd;
    case kPageBreakMark:
    case kColumnBreakMark: return TTranslatorPart_WP::kPageBreak;
    case kNonBreakingHyphen: return kNonBreakingHyphenCharacter;
    case kOptionalHyphen: return kSoftHyphenCharacter;
    default: return ' ';
    }
}

// A note begins by repeating its reference mark, usually with a blank after it, and ends with a paragraph
// mark.
NoteText Trimmed(NoteText note, const TPieceTable& pieces)
{
    if (const char16_t first = pieces.UnitAt(note.cpStart); first == kNoteMark || first == kAnnotationMark) {
        const char16_t second = pieces.UnitAt(++note.cpStart);
        if (second == ' ' || second == '\t')
            note.cpStart++;
    }
    if (pieces.UnitAt(note.cpEnd - 1) == kParagraphMark)
        note.cpEnd--;
    return note;
}

}  // namespace

TStoryConverter::TStoryConverter(const StorySource& source, bool isNote)
    : fSource(source), fIsNote(isNote), fStory(std::make_unique<TTranslatorPart_WP>(source.doc))
{
}

status_t TStoryConverter::processText(int64 cpStart, int64 cpEnd)
{
    if (cpStart >= cpEnd)
        return B_OK;
    const std::span<const Piece> pieces = fSource.pieces.PiecesFrom(cpStart);
    if (pieces.empty())
        return kUnusableInput;

    if (!fSource.budget.IsExhausted())
        ReserveStory(pieces, cpStart, cpEnd);
    for (const Piece& piece : pieces) {
        if (piece.cpStart >= cpEnd || fStatus != B_OK || fSource.budget.IsExhausted())
            break;
        ConvertPiece(piece, std::max(cpStart, piece.cpStart), std::min(cpEnd, piece.cpEnd));
    }
    if (fTable)
        sendTable();
    return fSource.budget.IsExhausted() ? kUnusableInput : fStatus;
}

// Most characters take a byte of text, and the text is sent in a block at the end of each piece and wherever
// a run of properties ends. The pieces are counted as far as the conversion goes, which stops at text outside
// the stream; so this costs no more than the conversion. The stream cannot hold more than its size, and no
// piece more blocks than characters.
void TStoryConverter::ReserveStory(std::span<const Piece> pieces, int64 cpStart, int64 cpEnd)
{
    size_t characters = 0;
    size_t blocks = 0;
    for (const Piece& piece : pieces) {
        if (piece.cpStart >= cpEnd)
            break;
        const int64 start = std::max(cpStart, piece.cpStart);
        const int64 end = std::min(cpEnd, piece.cpEnd);
        if (!fSource.pieces.TextOf(piece, start, end))
            break;
        const int64 fcFirst = piece.OffsetOf(start);
        const int64 fcLim = piece.OffsetOf(end);
        const size_t length = size_t(end - start);
        const size_t runs = fSource.paragraphPages.CountRuns(fcFirst, fcLim, length)
                            + fSource.characterPages.CountRuns(fcFirst, fcLim, length);
        characters += length;
        blocks += 1 + std::min(runs, length);
    }
    characters = std::min(characters, fSource.pieces.StreamSize());
    blocks = std::min(blocks, characters);
    fStory->Reserve(characters + characters / 8, blocks + blocks / 8);
}

void TStoryConverter::ConvertPiece(const Piece& piece, int64 cpStart, int64 cpEnd)
{
    const std::optional<ByteSpan> text = fSource.pieces.TextOf(piece, cpStart, cpEnd);
    fSource.budget.Spend(cpEnd - cpStart);
    if (!text) {
        fStatus = kUnusableInput;
        return;
    }

    // Two pieces may lie in one run of characters and still differ in their modifiers.
    if (std::exchange(fPrm, piece.prm) != piece.prm)
        fCharacter.fcLim = 0;

    ByteCursor in(*text);
    for (int64 cp = cpStart; cp < cpEnd && !fSource.budget.IsExhausted();) {
        const int64 fc = piece.OffsetOf(cp);
        if (cp >= fParagraph.cpLim)
            checkParagraph(cp, piece);
        if (!fCharacter.Covers(fc))
            checkStyles(fc, piece.prm);

        // Most of a run needs no more than copying.
        if (fCharacter.Covers(fc) && !IsInSpecialRun()) {
            const int64 runBytesLeft =
                std::min((fParagraph.cpLim - cp) * int64(piece.UnitSize()), fCharacter.fcLim - fc);
            const size_t copied =
                CopyASCII(ByteCursor(in).BytesUpTo(runBytesLeft), piece.UnitSize(), fUnsent);
            in.Skip(copied * piece.UnitSize());
            cp += int64(copied);
            if (copied > 0)
                continue;
        }
        AddCharacter(ReadUnit(in, piece.is16), cp++);
    }
    sendMimeDataMsg();
}

char16_t TStoryConverter::ReadUnit(ByteCursor& in, bool is16)
{
    if (is16) {
        const char16_t unit = in.U16();
        return (unit & ~UINT8_MAX) == kSymbolBase ? unit - kSymbolBase : unit;
    }
    const uint8 byte = in.U8();
    if (byte < kFirstHighByte)
        return byte;
    if (!fHighBytes)
        fHighBytes = &fSource.styles.HighBytesOf(fParagraph.style, fCharacter.style);
    return (*fHighBytes)[byte - kFirstHighByte];
}

// A paragraph has the properties at its mark, which may lie some pieces on. Where the pages hold none for
// its text, the text keeps the paragraph before it. Where they tell no mark, as at the end of a damaged file,
// it takes the properties at its own bytes as far as its piece goes.
void TStoryConverter::checkParagraph(int64 cp, const Piece& piece)
{
    fParagraph.cpLim = cp + 1;
    const std::optional<PropertyRun> here = fSource.paragraphPages.GetSprms(piece.OffsetOf(cp));
    if (!here)
        return;
    std::optional<ParagraphMark> mark = FindMark(cp, *here);
    if (!mark)
        mark = {piece.cpEnd, *here, piece.prm};
    fParagraph.cpLim = mark->cpLim;

    TRunStyle* style = fSource.styles.StyleOf(RunKind::kParagraph, mark->run, mark->prm);
    if (!style)
        return;
    // A run of characters that goes on into a paragraph of other faces may look otherwise there.
    if (fParagraph.style
        && style->Filter().GetUnderlyingFaces().on != fParagraph.style->Filter().GetUnderlyingFaces().on)
        fCharacter.fcLim = 0;
    makeNewStylesCurr(fParagraph.style, style);
    if (style->Filter().IsInTable() && !fTable)
        openTable();
    else if (!style->Filter().IsInTable() && fTable)
        sendTable();
}

// The run of the paragraph's text ends at its mark, unless it goes on past the piece, when the paragraph
// does too and the run at the next piece's first byte tells more. Pieces that lead to no mark from their
// first byte are remembered, so that the text in them does not look for it again.
std::optional<TStoryConverter::ParagraphMark> TStoryConverter::FindMark(int64 cp, PropertyRun run)
{
    const std::span<const Piece> pieces = fSource.pieces.PiecesFrom(cp);
    int64 passed = cp;
    for (size_t index = 0; index < pieces.size(); index++) {
        const Piece& piece = pieces[index];
        if (index > 0) {
            fSource.budget.Spend(1);
            const std::optional<PropertyRun> next =
                piece.cpStart < fMarklessLim ? std::nullopt : fSource.paragraphPages.GetSprms(piece.fc);
            if (!next)
                break;
            run = *next;
        }
        if (run.fcLim <= piece.OffsetOf(piece.cpEnd)) {
            const int64 markCp = piece.cpStart + (run.fcLim - 1 - piece.fc) / int64(piece.UnitSize());
            return ParagraphMark{markCp + 1, run, piece.prm};
        }
        passed = piece.cpEnd;
    }
    fMarklessLim = std::max(fMarklessLim, passed);
    return std::nullopt;
}

// Text that no run covers keeps the styles before it.
void TStoryConverter::checkStyles(int64 fc, uint16 prm)
{
    const std::optional<PropertyRun> run = fSource.characterPages.GetSprms(fc);
    if (!run)
        return;
    fCharacter.fcFirst = run->fcFirst;
    fCharacter.fcLim = run->fcLim;
    if (TRunStyle* style = fSource.styles.StyleOf(RunKind::kCharacter, *run, prm, fParagraph.style))
        makeNewStylesCurr(fCharacter.style, style);
}

void TStoryConverter::makeNewStylesCurr(TRunStyle*& current, TRunStyle* style)
{
    sendMimeDataMsg();
    current = style;
    fHighBytes = nullptr;
}

void TStoryConverter::AddCharacter(char16_t unit, int64 cp)
{
    if (unit == kCellMark)
        AddCellMark();
    else if (IsInSpecialRun())
        AddSpecialCharacter(unit, cp);
    else if (unit < ' ')
        AppendUTF8(fUnsent, MapControlCharacter(unit));
    else if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
        AddSurrogate(unit, cp);
    else
        AppendUTF8(fUnsent, unit);
}

// A special character is never part of the text.
void TStoryConverter::AddSpecialCharacter(char16_t unit, int64 cp)
{
    sendMimeDataMsg();
    if (unit == kNoteMark || unit == kAnnotationMark) {
        insertNote(cp);
    } else if (unit == kFieldBegin) {
        fFields.push_back(true);
        fFieldsInInstructions++;
    } else if ((unit == kFieldSeparator || unit == kFieldEnd) && !fFields.empty()) {
        if (fFields.back())
            fFieldsInInstructions--;
        fFields.back() = false;
        if (unit == kFieldEnd)
            fFields.pop_back();
    }
}

// A pair takes two positions and becomes one character, at the first of them.
void TStoryConverter::AddSurrogate(char16_t unit, int64 cp)
{
    const bool isHigh = IsHighSurrogate(unit);
    const char16_t other = fSource.pieces.UnitAt(isHigh ? cp + 1 : cp - 1);
    if (isHigh && IsLowSurrogate(other))
        AppendUTF8(fUnsent, CombineSurrogates(unit, other));
    else if (isHigh || !IsHighSurrogate(other))
        AppendUTF8(fUnsent, MapControlCharacter(kReadSubstitute));
}

// The same mark ends a cell and, as a paragraph of its own, a row. A nested table uses paragraph marks for
// both, so it stays text of the cell that holds it.
void TStoryConverter::AddCellMark()
{
    // Outside a table, as where the pages of properties fail, the mark still parts the words on its sides.
    if (!fTable) {
        fUnsent += '\t';
        return;
    }
    sendMimeDataMsg();
    fSource.budget.Spend(TWorkBudget::kCellCost);
    const TFilterStyleWORD& paragraph = fParagraph.style->Filter();
    if (paragraph.IsEndTableRow() && paragraph.GetCellsInRow() > 0)
        fTable->EndRow(paragraph);
    else
        fTable->EndCell();
}

void TStoryConverter::sendMimeDataMsg()
{
    if (!fUnsent.empty() && fFieldsInInstructions == 0) {
        TTranslatorPart_WP& part = CurrentPart();
        TTranslatorStylesTable& sheet = fSource.doc.StylesTable();
        const int32 begin = part.TotalLength();
        fSource.budget.Spend(TWorkBudget::kRunCost);
        part.AddText(fUnsent);
        if (fCharacter.style)
            part.AddCharacterStyleRun(begin, part.TotalLength(), fCharacter.style->EntryIn(sheet));
        if (fParagraph.style)
            part.AddParagraphStyleRun(begin, part.TotalLength(), fParagraph.style->EntryIn(sheet));
    }
    fUnsent.clear();
}

void TStoryConverter::openTable()
{
    fSource.budget.Spend(TWorkBudget::kCellCost);
    fTable.emplace(fSource.doc);
}

void TStoryConverter::sendTable()
{
    auto frame = std::make_unique<TSpecialCharacter_Frame>();
    frame->SetFramePart(fTable->Finish());
    fTable.reset();
    fStory->AddSpecialCharacter(std::move(frame));
}

void TStoryConverter::insertNote(int64 cp)
{
    const auto found = fSource.notes.find(cp);
    if (fIsNote || found == fSource.notes.end())
        return;

    // A note that no piece holds stays empty; only text that cannot be read fails the story around it.
    const NoteText text = Trimmed(found->second, fSource.pieces);
    TStoryConverter converter(fSource, true);
    if (!fSource.pieces.PiecesFrom(text.cpStart).empty()
        && converter.processText(text.cpStart, text.cpEnd) != B_OK)
        fStatus = kUnusableInput;

    auto note = std::make_unique<TSpecialCharacter_Footnote>();
    note->SetContentPart(converter.TakePart());
    note->SetIsEndnote(text.isEndnote);
    CurrentPart().AddSpecialCharacter(std::move(note));
}
