#include "text/BlockStreamToText.h"

#include "kit/stream/BlockIDs.h"
#include "platform/storage/File.h"
#include "platform/storage/NodeInfo.h"
#include "text/TextFormats.h"

#include <utility>

namespace {

constexpr float kUnstyledTextSize = 12;
constexpr float kDefaultCellTextSize = 10;
constexpr size_t kSheetSeparatorLength = 69;

// A row or column number costs four bytes and can ask for any number of separators. A stream may have this
// many, and some more for each cell that it really holds: enough for the sparsest of real workbooks.
constexpr int32 kFreeSeparators = 1 << 24;
constexpr int32 kSeparatorsPerCell = 256;

// The output is handed on in pieces of about this size: a call for each cell and separator costs more than
// the bytes.
constexpr size_t kPendingOutput = 64 * 1024;

// Linux stores no extended attribute larger than this, whatever the file system.
constexpr size_t kLargestAttribute = 64 * 1024;
// The room that ext4, with blocks of the usual size, has for all the attributes of a file: a larger one finds
// none there unless the file system keeps large attributes apart, while most others take it.
constexpr size_t kAttributeBlock = 4 * 1024;

// Turns the line breaks of native text into newlines. The text is taken sixteen bytes at a time, in a loop of
// a fixed length that the compiler does with a few vector instructions: a document's text is megabytes.
void EndLines(std::span<char> text)
{
    constexpr size_t kStep = 16;
    const auto endLine = [](char& byte) { byte = byte == kLineBreak ? '\n' : byte; };
    size_t at = 0;
    for (; at + kStep <= text.size(); at += kStep) {
        for (size_t i = 0; i < kStep; i++)
            endLine(text[at + i]);
    }
    for (; at < text.size(); at++)
        endLine(text[at]);
}

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char byte : text)
        quoted.append(byte == '"' ? 2 : 1, byte);
    return quoted + '"';
}

}  // namespace

TBlockStreamToText::TBlockStreamToText(TBlockStreamReader& reader, BPositionIO& output,
                                       const Preferences& settings, uint32 outputType)
    : fReader(reader),
      fOutput(output),
      fFile(dynamic_cast<BFile*>(&output)),
      fSettings(settings),
      fDelimiter(DelimiterOf(outputType)),
      fUseStyles(fFile && settings.use_styles && settings.conversion < 0),
      fPending(std::make_unique_for_overwrite<char[]>(kPendingOutput)),
      fSeparatorAllowance(kFreeSeparators),
      // The stored runs take a header and then the same room each: asked once here rather than for each cell.
      fMostRuns((kLargestAttribute - BTextView::FlattenedRunArraySize(0))
                / (BTextView::FlattenedRunArraySize(1) - BTextView::FlattenedRunArraySize(0)))
{
    SetTypeIfFile(output, outputType == kTabDelimitedType ? "text/tab-separated-values" : "text/plain");
    // As RFC 4180 has it, so that a reader neither splits the cell nor joins it with the cells after it.
    for (const char byte : {fDelimiter, '\n', '\r', '"'})
        fNeedsQuotes[uint8(byte)] = true;
}

status_t TBlockStreamToText::DoTranslate()
{
    bool isFirstSheet = true;
    fReader.ForEachRemainingBlock([&](int32 id) {
        if (id == kStyleSheetID) {
            fStyleSheet.Read(fReader);
        } else if (id == kSheetID) {
            if (!std::exchange(isFirstSheet, false))
                AddSheetSeparator();
            HandleSheet();
        }
    });
    WritePending();
    if (fReader.Error() == B_OK && fFile)
        WriteStyleInformation();
    return fReader.Error();
}

void TBlockStreamToText::HandleSheet()
{
    auto kind = int32(fReader.MinorKind());
    fReader.ForEachBlock([&](int32 id) {
        if (id == kKindID)
            fReader.ReadInt32(&kind);
        else if (id == kMainPartID && kind == kWordKind)
            ExportWord();
        else if (id == kMainPartID && kind == kSpreadsheetKind)
            ExportSpreadsheet();
    });
}

void TBlockStreamToText::ExportWord()
{
    std::string text;
    MyTextRunArray runs;
    fReader.ForEachBlock([&](int32 id) {
        if (id == kTextID) {
            const size_t start = text.size();
            text.resize(start + fReader.BlockDataSize());
            fReader.ReadBytes(text.data() + start, fReader.BlockDataSize());
        } else if (id == kCharacterRunsID && fUseStyles) {
            MyTextRunArray found = GetTextRunArray();
            if (KeepsRuns(found.size()))
                runs = std::move(found);
        } else if (id == kParagraphRunsID && fUseStyles) {
            // Only the first paragraph's alignment is looked at.
            const MyTextRunArray paragraphs = GetTextRunArray(1);
            int32 alignment = kParagraphLeft;
            if (!paragraphs.empty() && paragraphs[0].style
                && paragraphs[0].style->GetParagraphAlignment(alignment))
                SetAlignment(alignment);
        }
    });

    EndLines(text);
    int64 substituted = 0;
    fReader.Fail(ConvertBuffer(text, fSettings.conversion, true, &substituted));
    fSubstituted += substituted;
    // Without its mark, UTF-16 is told from other text by no reader, ours included.
    if (fSettings.conversion == B_UNICODE_CONVERSION && fTotal == 0)
        text.insert(0, kBigEndianMark);
    AddText(text, runs);
}

TBlockStreamToText::MyTextRunArray TBlockStreamToText::GetTextRunArray(size_t most)
{
    MyTextRunArray runs;
    int32 count = 0;
    fReader.ForEachBlock([&](int32 id) {
        if (id == kCountID) {
            runs.clear();
            fReader.ReadCount(&count);
        } else if (id == kStyleRunID && int32(runs.size()) < count && runs.size() < most) {
            if (const std::optional<MyTextRun> run = GetTextRun())
                runs.push_back(*run);
        }
    });
    return runs;
}

std::optional<TBlockStreamToText::MyTextRun> TBlockStreamToText::GetTextRun()
{
    MyTextRun run;
    bool hasStart = false;
    bool hasStyle = false;
    fReader.ForEachBlock([&](int32 id) {
        if (id == kRunBeginID) {
            fReader.ReadInt32(&run.start);
            hasStart = true;
        } else if (id == kStyleIndexID) {
            run.style = ReadStyleIndex();
            hasStyle = true;
        }
    });
    return hasStart && hasStyle ? std::optional(run) : std::nullopt;
}

const TTranslatorStyle* TBlockStreamToText::ReadStyleIndex()
{
    int32 index = 0;
    fReader.ReadInt32(&index);
    return fStyleSheet[index];
}

text_run TBlockStreamToText::ConvertTextRun(const OutputRun& run)
{
    if (run.kind == RunKind::kUnstyled) {
        text_run unstyled = {run.offset, *be_plain_font, kOpaqueBlack};
        unstyled.font.SetSize(kUnstyledTextSize);
        return unstyled;
    }
    const auto [entry, isNew] = fConvertedStyles.try_emplace(run.style);
    text_run& converted = entry->second;
    if (isNew && run.style) {
        rgb_color low;
        pattern fill;
        run.style->GetFont(converted.font);
        run.style->GetTextColor(converted.color, low, fill);
    }
    text_run result = {run.offset, converted.font, converted.color};
    if (run.kind == RunKind::kCell && !run.style->FindProperty(kTextSizeProperty))
        result.font.SetSize(kDefaultCellTextSize);
    return result;
}

text_run_array TBlockStreamToText::ConvertOutputRuns()
{
    text_run_array converted;
    converted.reserve(fOutputRuns.size());
    // Runs side by side mostly share a style, cells above all.
    const OutputRun* last = nullptr;
    for (const OutputRun& run : fOutputRuns) {
        if (last && run.style == last->style && run.kind == last->kind) {
            converted.push_back(converted.back());
            converted.back().offset = run.offset;
        } else {
            converted.push_back(ConvertTextRun(run));
        }
        last = &run;
    }
    return converted;
}

void TBlockStreamToText::ExportSpreadsheet()
{
    if (fAlignment)
        fAlignment = kEditorLeft;
    fReader.ForEachBlock([&](int32 id) {
        if (id == kCellDataID)
            HandleSpreadsheetData();
        else if (id == kDisplayFlagsID)
            HandleDisplayOptions();
    });
}

void TBlockStreamToText::HandleDisplayOptions()
{
    fReader.ForEachBlock([&](int32 id) {
        if (id == kShowFormulasID)
            fReader.ReadBool(&fShowFormulas);
    });
}

void TBlockStreamToText::HandleSpreadsheetData()
{
    fRow = fStartColumn = 0;
    fReader.ForEachBlock([&](int32 id) {
        if (id == kFirstRowID)
            fRow = ReadPosition();
        else if (id == kFirstColumnID)
            fStartColumn = ReadPosition();
        else if (id == kRowDataID)
            HandleRowData();
    });
}

void TBlockStreamToText::HandleRowData()
{
    fColumn = fStartColumn;
    fReader.ForEachBlock([&](int32 id) {
        if (id == kRowID)
            AddLineBreak(Advance(fRow));
        else if (id == kCellID)
            HandleCellData();
    });
    AddLineBreak();
    fRow++;
}

void TBlockStreamToText::HandleCellData()
{
    bool hasShown = false;
    bool hasFormula = false;
    const TTranslatorStyle* style = nullptr;
    fSeparatorAllowance += kSeparatorsPerCell;
    fReader.ForEachBlock([&](int32 id) {
        switch (id) {
        case kColumnID: AddDelimiter(Advance(fColumn)); break;
        case kCellTextID:
            fReader.ReadString(fShown);
            hasShown = true;
            break;
        case kCellFormulaID:
            fReader.ReadString(fFormula);
            hasFormula = true;
            break;
        case kStyleIndexID: style = ReadStyleIndex(); break;
        default: break;
        }
    });

    if (!hasShown && !(fShowFormulas && hasFormula))
        return;
    std::string_view text = fShowFormulas && hasFormula ? fFormula : fShown;
    if (std::any_of(text.begin(), text.end(), [&](char byte) { return fNeedsQuotes[uint8(byte)]; })) {
        fQuoted = Quoted(text);
        text = fQuoted;
    }

    if (!style || !fFile)
        return AddText(text, {});
    const MyTextRun run = {0, style};
    AddText(text, {&run, 1}, RunKind::kCell);
}

int32 TBlockStreamToText::ReadPosition()
{
    int32 position = 0;
    fReader.ReadInt32(&position);
    if (position < 0)
        fReader.Fail();
    return position;
}

// Moves `position` up to the row or column in the current block, and returns how many separators that takes.
int64 TBlockStreamToText::Advance(int64& position)
{
    const int64 distance = std::max<int64>(ReadPosition() - position, 0);
    position += distance;
    fSeparatorAllowance -= distance;
    if (fSeparatorAllowance < 0)
        fReader.Fail();
    return fReader.Error() == B_OK ? distance : 0;
}

// Whether `added` more runs still leave the styles attribute small enough to be stored. Once they do not, the
// runs are given up, and their fonts are never worked out.
bool TBlockStreamToText::KeepsRuns(size_t added)
{
    if (fRunsDropped || fOutputRuns.size() + added <= fMostRuns)
        return !fRunsDropped;
    fRunsDropped = true;
    fOutputRuns = {};
    return false;
}

void TBlockStreamToText::AddText(std::string_view text, std::span<const MyTextRun> runs, RunKind kind)
{
    if (!KeepsRuns(runs.empty() && !fOutputRuns.empty() ? 1 : runs.size()))
        return Write(text);
    const auto addRun = [&](int64 offset, const TTranslatorStyle* style, RunKind runKind) {
        fOutputRuns.push_back(
            {int32(std::min<int64>(fTotal + std::clamp<int64>(offset, 0, int64(text.size())), INT32_MAX)),
             style, runKind});
    };
    if (runs.empty() && !fOutputRuns.empty())
        addRun(0, nullptr, RunKind::kUnstyled);
    for (const MyTextRun& run : runs)
        addRun(run.start, run.style, kind);
    Write(text);
}

void TBlockStreamToText::AddLineBreak(int64 count)
{
    switch (fSettings.line_type) {
    case kCarriageReturn: WriteRepeated("\r", count); break;
    case kCarriageReturnLineFeed: WriteRepeated("\r\n", count); break;
    default: WriteRepeated("\n", count); break;
    }
}

void TBlockStreamToText::AddDelimiter(int64 count)
{
    WriteRepeated({&fDelimiter, 1}, count);
}

void TBlockStreamToText::AddSheetSeparator()
{
    Write(std::string(kSheetSeparatorLength, '-'));
    AddLineBreak();
}

void TBlockStreamToText::Write(std::string_view bytes)
{
    fTotal += int64(bytes.size());
    if (fReader.Error() != B_OK)
        return;
    if (bytes.size() > kPendingOutput - fPendingSize) {
        WritePending();
        // A whole document's text goes to the output as it is.
        if (bytes.size() >= kPendingOutput) {
            if (fReader.Error() == B_OK)
                fReader.Fail(fOutput.WriteExactly(AsBytes(bytes)));
            return;
        }
    }
    std::memcpy(fPending.get() + fPendingSize, bytes.data(), bytes.size());
    fPendingSize += bytes.size();
}

void TBlockStreamToText::WriteRepeated(std::string_view bytes, int64 count)
{
    if (bytes.size() != 1) {
        for (int64 i = 0; i < count; i++)
            Write(bytes);
        return;
    }
    fTotal += count;
    while (count > 0 && fReader.Error() == B_OK) {
        if (fPendingSize == kPendingOutput)
            WritePending();
        const size_t piece = std::min<size_t>(size_t(count), kPendingOutput - fPendingSize);
        // Mostly one separator: stored as it is, which costs less than the call.
        if (piece == 1)
            fPending[fPendingSize] = bytes[0];
        else
            std::memset(fPending.get() + fPendingSize, bytes[0], piece);
        fPendingSize += piece;
        count -= int64(piece);
    }
}

// Also after a failure: what came before it was written.
void TBlockStreamToText::WritePending()
{
    if (fPendingSize != 0)
        fReader.Fail(fOutput.WriteExactly(fPending.get(), fPendingSize));
    fPendingSize = 0;
}

// A text file has one alignment, so sheets that disagree make it left.
void TBlockStreamToText::SetAlignment(int32 paragraphAlignment)
{
    const int32 alignment = paragraphAlignment == kParagraphCenter  ? kEditorCenter
                            : paragraphAlignment == kParagraphRight ? kEditorRight
                                                                    : kEditorLeft;
    fAlignment = fAlignment.value_or(alignment) == alignment ? alignment : kEditorLeft;
}

// An attribute that the file has no room for is simply left out.
void TBlockStreamToText::WriteStyleInformation()
{
    fFile->WriteAttr(kAlignmentAttribute, B_INT32_TYPE,
                     ByteWriter().I32(fAlignment.value_or(kEditorLeft)).Span());
    // Runs that were given up, or that could not be written where zeros stood in for them, leave no styles at
    // all, nor older ones.
    if (fRunsDropped
        || (!fOutputRuns.empty() && HasRoomForRuns()
            && fFile->WriteAttr(kStylesAttribute, B_RAW_TYPE, BTextView::FlattenRunArray(ConvertOutputRuns()))
                   != B_OK))
        fFile->RemoveAttr(kStylesAttribute);
}

// Working out the fonts of the runs may load the installed fonts, which costs more than the rest of a small
// export. So a styles attribute that may find no room is first written as that many zeros, and only if that
// is kept are the fonts worked out and the attribute written again.
bool TBlockStreamToText::HasRoomForRuns()
{
    const size_t size = BTextView::FlattenedRunArraySize(fOutputRuns.size());
    return size <= kAttributeBlock
           || fFile->WriteAttr(kStylesAttribute, B_RAW_TYPE, ByteBuffer(size)) == B_OK;
}
