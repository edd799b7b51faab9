#include "word/export/ExportFKPTbl.h"

#include "kit/style/TranslatorStyle.h"
#include "word/format/StreamWriting.h"
#include "word/style/SprmList.h"
#include "word/style/StyleSheetWORD.h"

namespace {

// The records end at the last even offset before the run count; the first run's start takes a bound more.
constexpr size_t kRecordsEnd = kPageSize - 2;
constexpr size_t kRoomForRuns = kRecordsEnd - sizeof(int32);

// What is left for one paragraph's sprms beside its bound, its entry, its length and its style.
constexpr size_t kMaxParagraphSprms = kRoomForRuns - sizeof(int32) - kPapxEntrySize - 2 * sizeof(uint16);

uint16 ParagraphIstd(const TTranslatorStyle& style, const TStyleSheetWORD& styles)
{
    std::string_view name;
    if (!style.GetApplyStyleName(name) && !style.GetBaseStyleName(name))
        name = "Body";
    return std::max(styles.GetStyleIndex(name), 0);
}

}  // namespace

void TExportFKPTbl::addRun(size_t length, const TTranslatorStyle& style, TFontTblWORD& fonts,
                           const TStyleSheetWORD& styles)
{
    const auto [record, isNew] = fRecords.try_emplace(&style);
    if (isNew)
        record->second = MakeRecord(style, fonts, styles);
    fEndFC += length;
    fRuns.push_back({fEndFC, &record->second});
}

void TExportFKPTbl::extendLastRun(size_t length)
{
    fEndFC += length;
    if (!fRuns.empty())
        fRuns.back().fcEnd = fEndFC;
}

FcLcb TExportFKPTbl::write()
{
    for (size_t run = 0; run < fRuns.size();)
        run = writeFKP(run);

    ByteWriter binTable;
    binTable.U32(fFirstFC);
    for (const Page& page : fPages)
        binTable.U32(page.fcEnd);
    for (const Page& page : fPages)
        binTable.I32(page.number);
    return AppendStructure(fTableStream, binTable.Span());
}

size_t TExportFKPTbl::RunsThatFit(size_t first) const
{
    size_t count = 0;
    for (size_t used = 0; first + count < fRuns.size(); count++) {
        used += sizeof(int32) + EntrySize() + fRuns[first + count].record->size();
        if (used > kRoomForRuns)
            break;
    }
    return count;
}

// The bounds and the entries grow from the start of the page, the records from its end. Gives the first run
// that is left.
size_t TExportFKPTbl::writeFKP(size_t first)
{
    const std::span<const Run> runs = std::span(fRuns).subspan(first, RunsThatFit(first));
    std::array<uint8, kPageSize> page = {};
    StoreLE(page.data(), first == 0 ? fFirstFC : fRuns[first - 1].fcEnd);
    const size_t entries = (runs.size() + 1) * sizeof(int32);
    size_t recordStart = kRecordsEnd;
    for (size_t i = 0; i < runs.size(); i++) {
        StoreLE(&page[(i + 1) * sizeof(int32)], runs[i].fcEnd);
        const ByteBuffer& record = *runs[i].record;
        if (record.empty())
            continue;
        recordStart -= record.size();
        std::ranges::copy(record, &page[recordStart]);
        page[entries + i * EntrySize()] = recordStart / 2;
    }
    page[kPageRunCountOffset] = runs.size();

    fPages.push_back({runs.back().fcEnd, AppendPage(fDocumentStream, page)});
    return first + runs.size();
}

ByteBuffer TCHPXExportTbl::MakeRecord(const TTranslatorStyle& style, TFontTblWORD& fonts,
                                      const TStyleSheetWORD& styles) const
{
    // A style has at most one of each character sprm, which is far from filling a page.
    const ByteBuffer sprms = GetCharSPRMList(style, fonts, styles);
    if (sprms.empty())
        return {};
    ByteWriter record;
    record.U8(sprms.size()).Bytes(sprms);
    return record.Zeros(record.Size() % 2).Take();
}

// The length is in words and counts its own byte; where that would not come out even, a zero byte precedes
// it.
ByteBuffer TPAPXExportTbl::MakeRecord(const TTranslatorStyle& style, TFontTblWORD& fonts,
                                      const TStyleSheetWORD& styles) const
{
    const ByteBuffer all = GetSPRMList(style, fonts, styles);
    const ByteSpan sprms = CutGrpprl(all, kMaxParagraphSprms);
    ByteWriter record;
    if (sprms.size() % 2 == 0)
        record.U8(0);
    record.U8((sizeof(uint8) + sizeof(uint16) + sprms.size()) / 2);
    return record.U16(ParagraphIstd(style, styles)).Bytes(sprms).Take();
}
