/*
 * Turns a text into the blocks of one sheet in two stages. First the text is read, converted and
 * filtered in place, with the editor's runs moved along; then the styles and the contents are
 * written, as a word or a spreadsheet sheet according to the writer's kind. Runs and cells are
 * byte offsets into fText, so it must not change once FilterText is done. fRuns and
 * fCharacterStyles share their indexes.
 */
#include "text/TextToBlockStream.h"

#include "kit/font/UTF8.h"
#include "kit/stream/BlockIDs.h"
#include "platform/storage/File.h"
#include "text/TextFormats.h"

namespace {

constexpr int32 kNoAlignment = -1;

bool ReadTypedAttribute(const BNode& node, const char* name, type_code type, std::string* value)
{
    attr_info info;
    return node.GetAttrInfo(name, &info) == B_OK && info.type == type && node.ReadAttr(name, value) == B_OK;
}

// Puts the runs in order, inside the text, and at the starts of characters.
void ConfineRuns(text_run_array& runs, std::string_view text)
{
    int32 previous = 0;
    for (text_run& run : runs) {
        // In a text of 10 ASCII bytes, the offsets 5, 3 and 99 become 5, 5 and 10.
        run.offset = std::clamp(run.offset, previous, int32(text.size()));
        // An offset inside a character moves on to the next one, so no run splits a character.
        while (size_t(run.offset) < text.size() && !IS_CHAR_START_UTF8(text[run.offset]))
            run.offset++;
        previous = run.offset;
    }
}

char FilterByte(char byte)
{
    // Without the cast, a signed char would make every byte of a multi-byte character look smaller
    // than a blank.
    if (uchar(byte) >= ' ' || byte == '\t' || byte == '\n' || byte == '\f')
        return byte;
    return byte == '\r' ? '\n' : ' ';
}

}  // namespace

TTextToBlockStream::TTextToBlockStream(BPositionIO& input, TBlockStreamWriter& writer,
                                       const Preferences& settings, uint32 inputType)
    : fInput(input), fWriter(writer), fSettings(settings), fDelimiter(DelimiterOf(inputType))
{
}

status_t TTextToBlockStream::DoTranslate()
{
    if (const status_t status = GetText(); status != B_OK)
        return status;
    FilterText();
    CreateStyles();
    // The style table goes out ahead of the sheet, so every style must have been added by now.
    fStyleSheet.Write(fWriter);

    const uint32 kind = fWriter.MinorKind();
    fWriter.BeginChunk(kSheetID);
    fWriter.WriteInt32(kKindID, kind);
    fWriter.BeginChunk(kMainPartID);
    fWriter.WriteInt32(kKindID, kind);
    if (kind == kWordKind)
        WriteWord();
    else
        WriteSpreadsheet();
    fWriter.EndChunk(kMainPartID);
    return fWriter.EndChunk(kSheetID);
}

status_t TTextToBlockStream::GetText()
{
    if (const status_t status = fInput.ReadAll(fText); status != B_OK)
        return status;

    // Only the automatic setting looks at the text; kNoConversion is negative too, but takes the
    // text as UTF-8 without detection.
    const int32 conversion =
        fSettings.conversion == kAutomaticConversion ? DetectConversion(fText) : fSettings.conversion;
    // An editor's runs count the bytes of UTF-8, so they fit no text that has to be converted.
    if (conversion < 0 && fSettings.use_styles)
        GetStyles();
    const status_t status = ConvertBuffer(fText, conversion, false);
    // Offsets are written as int32. The size is tested after the conversion because that can
    // lengthen the text.
    return fText.size() > INT32_MAX ? B_FILE_TOO_LARGE : status;
}

void TTextToBlockStream::GetStyles()
{
    // The formatting lives in file attributes, so input from anything but a file comes without
    // styles.
    const auto* file = dynamic_cast<const BFile*>(&fInput);
    if (!file)
        return;

    std::string value;
    if (ReadTypedAttribute(*file, kStylesAttribute, B_RAW_TYPE, &value)) {
        fRuns = BTextView::UnflattenRunArray(AsBytes(value));
        // FilterText relies on this: it walks the text up to each offset without checking it, and
        // cannot go back for a smaller one.
        ConfineRuns(fRuns, fText);
    }
    if (ReadTypedAttribute(*file, kAlignmentAttribute, B_INT32_TYPE, &value)) {
        ByteCursor in(AsBytes(value));
        // A value too short for a number, like -1, leaves the alignment unset, and then no
        // paragraph run is written.
        if (const int32 alignment = in.I32(); !in.Failed() && alignment != kNoAlignment)
            fAlignment = alignment;
    }
}

// Drops a byte-order mark, makes every line end a line feed and every other control character a blank. The
// runs move with their text.
void TTextToBlockStream::FilterText()
{
    const std::span<char> text = fText;
    size_t from = fText.starts_with(kUTF8Mark) ? kUTF8Mark.size() : 0;
    size_t to = 0;
    const auto filterUpTo = [&](size_t end) {
        for (; from < end; from++) {
            // Drops a CR that an LF follows; FilterByte turns a lone one into a line feed. `to`
            // never passes `from`, so the byte looked at ahead is still the original.
            if (text[from] != '\r' || from + 1 == text.size() || text[from + 1] != '\n')
                text[to++] = FilterByte(text[from]);
        }
    };

    for (text_run& run : fRuns) {
        // In "a\\r\\nb", a run at offset 3 moves to 2, since only two bytes have been kept before
        // it.
        filterUpTo(run.offset);
        run.offset = int32(to);
    }
    filterUpTo(text.size());
    fText.resize(to);
}

void TTextToBlockStream::CreateStyles()
{
    if (fAlignment) {
        auto style = std::make_unique<TTranslatorStyle>();
        style->SetStyleType(kParagraphStyle);
        // An alignment that is neither centre nor right counts as left.
        style->SetParagraphAlignment(fAlignment == kEditorCenter  ? kParagraphCenter
                                     : fAlignment == kEditorRight ? kParagraphRight
                                                                  : kParagraphLeft);
        fParagraphStyle = fStyleSheet.AddStyle(std::move(style));
    }
    for (const text_run& run : fRuns) {
        auto style = std::make_unique<TTranslatorStyle>();
        style->SetTextFont(int32(run.font.FamilyAndStyle()));
        style->SetTextSize(run.font.Size());
        style->SetTextColor(run.color, run.color, B_SOLID_HIGH);
        // Adds one entry for each run, even where styles are alike, to keep the indexes in step
        // with fRuns.
        fCharacterStyles.push_back(fStyleSheet.AddStyle(std::move(style)));
    }
}

void TTextToBlockStream::WriteWord()
{
    const auto length = int32(fText.size());
    if (length > 0)
        fWriter.WriteBytes(kTextID, AsBytes(fText));

    if (fParagraphStyle) {
        fWriter.BeginChunk(kParagraphRunsID);
        fWriter.WriteInt32(kCountID, 1);
        WriteRun(0, length, *fParagraphStyle);
        fWriter.EndChunk(kParagraphRunsID);
    }
    if (!fRuns.empty()) {
        fWriter.BeginChunk(kCharacterRunsID);
        fWriter.WriteInt32(kCountID, int32(fRuns.size()));
        // A run lasts until the next one starts, and the last until the end: offsets 0 and 5 in 12
        // bytes give 0 to 5 and 5 to 12. Text before the first run gets no style.
        for (size_t i = 0; i < fRuns.size(); i++)
            WriteRun(fRuns[i].offset, i + 1 < fRuns.size() ? fRuns[i + 1].offset : length,
                     *fCharacterStyles[i]);
        fWriter.EndChunk(kCharacterRunsID);
    }
}

void TTextToBlockStream::WriteRun(int32 begin, int32 end, const TTranslatorStyle& style)
{
    fWriter.BeginChunk(kStyleRunID);
    fWriter.WriteInt32(kRunBeginID, begin);
    fWriter.WriteInt32(kRunEndID, end);
    style.Write(fWriter);
    fWriter.EndChunk(kStyleRunID);
}

void TTextToBlockStream::WriteSpreadsheet()
{
    int32 lastRow = 0;
    int32 lastColumn = 0;
    // A first pass only measures, because the bounds are written ahead of the rows. Rows never
    // decrease, so the last one seen is the largest; columns start again on each line and need the
    // maximum.
    for (Cell cell; GetNextCell(cell);) {
        lastRow = cell.row;
        lastColumn = std::max(lastColumn, cell.column);
    }

    fWriter.BeginChunk(kCellDataID);
    fWriter.WriteInt32(kFirstRowID, 0);
    fWriter.WriteInt32(kFirstColumnID, 0);
    fWriter.WriteInt32(kLastRowID, lastRow);
    fWriter.WriteInt32(kLastColumnID, lastColumn);
    Cell cell;
    for (bool more = GetNextCell(cell); more;) {
        const int32 row = cell.row;
        fWriter.BeginChunk(kRowDataID);
        fWriter.WriteInt32(kRowID, row);
        // The cell that ends this loop belongs to the next row and is kept for it. Rows without
        // text are left out: "a\\n\\nb" writes rows 0 and 2.
        for (; more && cell.row == row; more = GetNextCell(cell))
            WriteCell(cell);
        fWriter.EndChunk(kRowDataID);
    }
    fWriter.EndChunk(kCellDataID);
}

void TTextToBlockStream::WriteCell(const Cell& cell)
{
    // The empty cell at the end has counted towards the bounds, but there is nothing to write for
    // it.
    if (cell.start == cell.end)
        return;
    fWriter.BeginChunk(kCellID);
    fWriter.WriteInt32(kColumnID, cell.column);
    fWriter.WriteString(kCellTextID, &fText[cell.start], uint32(cell.end - cell.start));
    // A cell has a single style, that of its first character; runs starting further on in it have
    // no effect.
    if (const TTranslatorStyle* style = FindStyle(cell.start))
        style->Write(fWriter);
    fWriter.EndChunk(kCellID);
}

// Moves `cell` on to the next one with text. Separators at the very end give one last, empty cell.
bool TTextToBlockStream::GetNextCell(Cell& cell) const
{
    // The search resumes from the cell passed in, so the caller must hand back the same one
    // unchanged, or a fresh one to start over. With tabs as delimiters, "a\\t\\tb\\nc" gives a in
    // row 0, column 0, b in row 0, column 2, and c in row 1, column 0.
    size_t at = cell.end;
    if (at >= fText.size())
        return false;

    const auto isSeparator = [&] { return fText[at] == fDelimiter || fText[at] == '\n'; };
    for (; at < fText.size() && isSeparator(); at++) {
        const bool endsLine = fText[at] == '\n';
        cell.row += endsLine;
        cell.column = endsLine ? 0 : cell.column + 1;
    }
    cell.start = at;
    while (at < fText.size() && !isSeparator())
        at++;
    cell.end = at;
    return true;
}

const TTranslatorStyle* TTextToBlockStream::FindStyle(size_t offset) const
{
    // Needs the runs in order. With runs at 0, 5 and 9, offset 6 finds the third as the first
    // beyond it and takes the style of the second. Of runs at the same offset the last wins.
    const auto after = std::partition_point(
        fRuns.begin(), fRuns.end(), [&](const text_run& run) { return size_t(run.offset) <= offset; });
    return after == fRuns.begin() ? nullptr : fCharacterStyles[after - fRuns.begin() - 1];
}
