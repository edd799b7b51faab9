/*
 * Turns a described Word file into the bytes of its streams, and those into a compound file. The
 * builder first lays down blank room for the header, then the text, the pages of character and
 * paragraph runs, and the tables. Each table's offset and size are patched into the header as it
 * is placed, and the remaining header fields come last. The text pass records where each span
 * begins and how long each story is, and the later steps work from these.
 */
#include "WordFile.h"

namespace {

constexpr int32 kTextOffset = 1024;
constexpr size_t kPageSize = 512;

// Lays the streams out; a Word 6 file has its tables after its pages.
class Builder {
public:
    explicit Builder(const WordFile& file) : fFile(file) {}

    std::vector<NamedStream> Build()
    {
        // The order matters: the pages need the bounds that the text pass records, and they are
        // numbered by the stream's size, which must still be a multiple of 512. In a Word 6 file
        // the tables go to the same stream and end that alignment.
        PutText();
        const ByteBuffer characterBins = PutPages(false);
        const ByteBuffer paragraphBins = PutPages(true);
        PutTable(1, StyleSheet());
        PutTable(12, characterBins);
        PutTable(13, paragraphBins);
        PutTable(15, FontTable());
        for (const auto& [pair, positions] : fFile.positionTables) {
            ByteWriter table;
            for (const int32 position : positions)
                table.I32(position);
            PutTable(pair, table.Take());
        }
        PutTable(6, Sections());
        PutTable(33, PieceTable());
        PutFib();
        if (!fIs97)
            return {{"WordDocument", fDocument.Take()}};
        return {{"WordDocument", fDocument.Take()}, {"1Table", fTables.Take()}};
    }

private:
    static void PutUnits(ByteWriter& out, std::u16string_view text, bool wide)
    {
        for (const char16_t unit : text)
            wide ? out.U16(unit) : out.U8(unit);
    }

    // Lengths count characters while bounds count bytes, so 16-bit text of three characters adds 3
    // to the one and 6 to the other. The final zeros fill the last page: at 1030 bytes, 506 more
    // make 1536.
    void PutText()
    {
        fDocument.Zeros(kTextOffset);
        fBounds.push_back(kTextOffset);
        for (int story = 0; story < WordFile::kStoryCount; story++) {
            for (const auto& span : story == WordFile::kMain ? fFile.body : fFile.otherStories[story]) {
                PutUnits(fDocument, span.text, fIs16);
                fLengths[story] += int32(span.text.size());
                fSpans.push_back(&span);
                fBounds.push_back(int32(fDocument.Size()));
            }
        }
        fDocument.Zeros(-fDocument.Size() % kPageSize);
    }

    // A paragraph's size is counted in words and includes the two bytes of its istd. In Word 97,
    // four bytes of sprms give 0, then 3 words; three bytes give just 3, which there means 2 * 3 -
    // 1 = 5 bytes. The padding keeps records even, as their offsets are stored halved.
    ByteBuffer Record(const WordFile::Span& span, bool paragraph) const
    {
        const ByteBuffer sprms = Hex(paragraph ? span.paragraphSprms : span.characterSprms);
        ByteWriter out;
        if (!paragraph && !sprms.empty())
            out.U8(sprms.size()).Bytes(sprms);
        if (paragraph && fIs97 && sprms.size() % 2 == 0)
            out.U8(0);
        if (paragraph)
            out.U8((sprms.size() + 3) / 2).U16(span.istd).Bytes(sprms);
        return out.Zeros(out.Size() % 2).Take();
    }

    // Gives the bin table.
    ByteBuffer PutPages(bool paragraph)
    {
        // The spans that begin runs, and where each run begins; the last bound ends them.
        std::vector<const WordFile::Span*> spans;
        std::vector<int32> starts;
        // A span that continues the characters before it adds no run, so the run before reaches to
        // the next start. Paragraph runs are never joined this way.
        for (size_t i = 0; i < fSpans.size(); i++) {
            if (paragraph || !fSpans[i]->continuesCharacters || spans.empty()) {
                spans.push_back(fSpans[i]);
                starts.push_back(fBounds[i]);
            }
        }
        starts.push_back(fBounds.back());

        const size_t entrySize = !paragraph ? 1 : fIs97 ? 13 : 7;
        ByteWriter limits;
        ByteWriter numbers;
        limits.I32(kTextOffset);
        for (size_t next = 0; next < spans.size();) {
            ByteWriter bounds;
            ByteWriter entries;
            ByteBuffer records;
            for (bounds.I32(starts[next]); next < spans.size(); bounds.I32(starts[++next])) {
                const ByteBuffer record = Record(*spans[next], paragraph);
                // The 4 is for the bound that ends the run about to be added. A run that does not
                // fit begins the next page.
                if (bounds.Size() + 4 + entries.Size() + entrySize + records.size() + record.size() > 510)
                    break;
                records.insert(records.begin(), record.begin(), record.end());
                // Records fill the page from byte 510 downwards, so those already placed keep
                // their offsets. A first record of 6 bytes lies at 504 and is entered as 252; 0
                // stands for no properties.
                entries.U8(record.empty() ? 0 : (510 - records.size()) / 2).Zeros(entrySize - 1);
            }
            limits.I32(starts[next]);
            fIs97 ? numbers.U32(fDocument.Size() / kPageSize) : numbers.U16(fDocument.Size() / kPageSize);
            // By now the entries have been appended to the bounds, so their size covers both. With
            // the two bytes after the records, the page is exactly 512 long.
            fDocument.Bytes(bounds.Bytes(entries.Span()).Span()).Zeros(510 - bounds.Size() - records.size());
            fDocument.Bytes(records).U8(0).U8(entries.Size() / entrySize);
        }
        return limits.Bytes(numbers.Span()).Take();
    }

    // The third number, 3 - kind, is how many groups of sprms follow: two for a paragraph style,
    // one for a character style. Each group starts on an even offset, and its size leaves that
    // padding out.
    ByteBuffer StyleDescription(const WordFile::Style& style) const
    {
        const uint16 kind = style.isParagraphStyle ? 1 : 2;
        ByteWriter out;
        out.U16(style.sti).U16(style.base << 4 | kind).U16(3 - kind).U16(0);
        fIs97 ? out.U16(0).U16(style.name.size()) : out.U8(style.name.size());
        PutUnits(out, style.name + u'\0', fIs97);
        const auto putSprms = [&](const std::string& digits) {
            out.Zeros(out.Size() % 2).U16(Hex(digits).size()).Bytes(Hex(digits));
        };
        if (style.isParagraphStyle)
            putSprms("0000" + style.paragraphSprms);
        putSprms(style.characterSprms);
        return out.Take();
    }

    ByteBuffer StyleSheet() const
    {
        ByteWriter out;
        out.U16(14).U16(fFile.styles.size()).U16(fIs97 ? 10 : 8).Zeros(10);
        for (const WordFile::Style& style : fFile.styles) {
            // An empty slot is a size of zero with nothing after it, which keeps the indexes of
            // the styles behind it.
            const ByteBuffer description = style.name.empty() ? ByteBuffer() : StyleDescription(style);
            out.U16(description.size()).Bytes(description);
        }
        return out.Take();
    }

    // Every font is of the Roman family.
    ByteBuffer FontTable() const
    {
        ByteWriter fonts;
        for (size_t code = 0; code < fFile.fonts.size(); code++) {
            const uint8 charSet = code < fFile.fontCharSets.size() ? fFile.fontCharSets[code] : 0;
            ByteWriter font;
            PutUnits(font.U8(0x10).I16(0).U8(charSet).Zeros(fIs97 ? 35 : 1), fFile.fonts[code] + u'\0',
                     fIs97);
            fonts.U8(font.Size()).Bytes(font.Span());
        }
        ByteWriter out;
        // Word 97 begins with the number of fonts, Word 6 with the table's size in bytes, these
        // two included.
        fIs97 ? out.U32(fFile.fonts.size()) : out.U16(fonts.Size() + 2);
        return out.Bytes(fonts.Span()).Take();
    }

    // Puts the properties of the sections in the document's stream; all but the last section are empty.
    ByteBuffer Sections()
    {
        ByteWriter starts;
        ByteWriter descriptors;
        for (const std::string& sprms : fFile.sectionSprms) {
            starts.I32(0);
            // The offset is taken before the sprms are written, so it points at their size.
            descriptors.U16(0).U32(fDocument.Size()).U16(0).I32(-1);
            fDocument.U16(Hex(sprms).size()).Bytes(Hex(sprms));
        }
        if (!fFile.sectionSprms.empty())
            starts.I32(fLengths[WordFile::kMain]);
        return starts.Bytes(descriptors.Span()).Take();
    }

    ByteBuffer PieceTable() const
    {
        ByteWriter out;
        for (const std::string& digits : fFile.pieceSprms)
            out.U8(1).U16(Hex(digits).size()).Bytes(Hex(digits));
        std::vector<WordFile::Piece> pieces = fFile.pieces;
        if (pieces.empty())
            pieces.push_back({0, (fBounds.back() - kTextOffset) / (fIs16 ? 2 : 1)});

        // There is one position more than there are pieces, at 4 bytes each, and 8 bytes describe
        // each piece: two pieces take 12 + 16 = 28.
        out.U8(2).U32(4 + 12 * pieces.size()).I32(0);
        for (int32 cp = 0; const WordFile::Piece& piece : pieces)
            out.I32(cp += piece.end - piece.first);
        for (const auto& [first, end, prm] : pieces) {
            const int32 fc = kTextOffset + first * (fIs16 ? 2 : 1);
            // Word 97 marks 8-bit text with bit 30 and a doubled offset: a piece from character 5
            // lies at 1029 and is stored as 0x4000080A.
            out.U16(0).I32(fIs97 && !fIs16 ? 2 * fc | 0x40000000 : fc).U16(prm);
        }
        return out.Take();
    }

    // Must run before the table is appended, since the stream's size at that moment is the table's
    // offset. Pair 1 is patched at 162 in Word 97 and at 96 in Word 6.
    void PutTable(size_t pair, const ByteBuffer& table)
    {
        ByteWriter& stream = fIs97 ? fTables : fDocument;
        const size_t field = fIs97 ? 154 + 8 * pair : pair < 38 ? 0x58 + 8 * pair : 0x192 + 8 * (pair - 38);
        fDocument.Patch(field, uint32(stream.Size()));
        fDocument.Patch(field + 4, uint32(table.size()));
        stream.Bytes(table);
    }

    void PutFib()
    {
        fDocument.Patch(2, fFile.nFib);
        fDocument.Patch(6, fFile.language);
        fDocument.Patch<uint16>(10, fFile.extendedText ? 0x1200 : 0x0200);
        fDocument.Patch(24, kTextOffset);
        if (fIs97) {
            fDocument.Patch<uint16>(32, 14);
            fDocument.Patch<uint16>(62, 22);
            fDocument.Patch<uint16>(152, 93);
        }
        // Pieces may reorder, repeat or leave out stored characters, so the main length is their
        // sum: 5 to 8 and 0 to 5 give 8.
        if (!fFile.pieces.empty())
            fLengths[WordFile::kMain] = 0;
        for (const WordFile::Piece& piece : fFile.pieces)
            fLengths[WordFile::kMain] += piece.end - piece.first;
        for (size_t story = 0; story < WordFile::kStoryCount; story++)
            fDocument.Patch((fIs97 ? 76 : 0x34) + 4 * story, fLengths[story]);
    }

    const WordFile& fFile;
    const bool fIs97 = fFile.nFib > 190;
    // Initialized from the member above, so the two must stay in this order.
    const bool fIs16 = fFile.is16 && (fIs97 || fFile.extendedText);
    ByteWriter fDocument;
    ByteWriter fTables;
    std::vector<const WordFile::Span*> fSpans;
    // Has one entry more than the spans, the last being the end of all text.
    std::vector<int32> fBounds;
    int32 fLengths[WordFile::kStoryCount] = {};
};

}  // namespace

ByteBuffer Hex(std::string_view digits)
{
    std::string packed(digits);
    std::erase(packed, ' ');
    ByteBuffer bytes;
    for (size_t i = 0; i < packed.size(); i += 2)
        bytes.push_back(std::stoi(packed.substr(i, 2), nullptr, 16));
    return bytes;
}

void WordFile::AddNote(Story story, int32 cp, const std::vector<Span>& text)
{
    const size_t referencePair = story == kFootnotes ? 2 : story == kAnnotations ? 4 : 46;
    positionTables[referencePair].push_back(cp);
    // A new table starts as a single 0, and each note moves the end on: notes of 5 and 3
    // characters give 0, 5, 8.
    std::vector<int32>& starts = positionTables.try_emplace(referencePair + 1, 1, 0).first->second;
    starts.push_back(starts.back());
    for (const Span& span : text) {
        otherStories[story].push_back(span);
        starts.back() += int32(span.text.size());
    }
}

std::vector<NamedStream> WordFile::Streams() const
{
    return Builder(*this).Build();
}

std::string WordFile::Build() const
{
    return std::string(AsText(BuildCompoundFile(Streams())));
}
