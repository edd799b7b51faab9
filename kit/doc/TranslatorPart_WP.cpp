#include "kit/doc/TranslatorPart_WP.h"

#include "kit/doc/ModelSupport.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kPlaceholder = '?';

bool IsForeignControl(char c)
{
    return uint8(c) < ' ' && c != '\t' && c != kLineBreak && c != TTranslatorPart_WP::kParagraphEnd
           && c != TTranslatorPart_WP::kPageBreak;
}

// Whether one of the eight bytes of `word` is below the blank.
bool HasControl(uint64 word)
{
    constexpr uint64 kEachByte = 0x0101010101010101;
    constexpr uint64 kHighBits = 0x8080808080808080;
    return ((word - kEachByte * ' ') & ~word & kHighBits) != 0;
}

// Most text holds no control character but a paragraph end now and then, so it is searched eight bytes at a
// time and only words that hold one are looked at byte by byte.
void ReplaceForeignControls(char* text, size_t size)
{
    constexpr size_t kWord = sizeof(uint64);
    const auto replaceWord = [&](size_t at) {
        uint64 word = 0;
        std::memcpy(&word, text + at, kWord);
        if (HasControl(word))
            std::replace_if(text + at, text + at + kWord, IsForeignControl, kPlaceholder);
    };
    if (size < kWord)
        return (void)std::replace_if(text, text + size, IsForeignControl, kPlaceholder);
    for (size_t at = 0; at + kWord <= size; at += kWord)
        replaceWord(at);
    // The last word may overlap the one before it; replacing a byte twice changes nothing.
    replaceWord(size - kWord);
}

}  // namespace

void TTranslatorPart_WP::AddText(std::string_view text)
{
    if (!HasRoomFor(text.size()))
        return;
    const size_t start = fText.size();
    fText += text;
    ReplaceForeignControls(fText.data() + start, text.size());
    fBlockEnds.push_back(TotalLength());
}

void TTranslatorPart_WP::Reserve(size_t textBytes, size_t blocks)
{
    fText.reserve(fText.size() + textBytes);
    fBlockEnds.reserve(fBlockEnds.size() + blocks);
    fParagraphRuns.reserve(fParagraphRuns.size() + blocks);
    fCharacterRuns.reserve(fCharacterRuns.size() + blocks);
}

bool TTranslatorPart_WP::HasRoomFor(size_t length) const
{
    return length <= size_t(INT32_MAX - TotalLength());
}

std::optional<std::string_view> TTranslatorPart_WP::TextBlock(int32 index) const
{
    const int32* end = ItemAt(fBlockEnds, index);
    if (!end)
        return std::nullopt;
    const int32 begin = index == 0 ? 0 : fBlockEnds[index - 1];
    return Text().substr(begin, *end - begin);
}

void TTranslatorPart_WP::AdoptStyle(TStyleRef& style)
{
    Doc().StylesTable().AddStyle(style);
    if (std::unique_ptr<TTranslatorStyle> owned = style.Disown())
        fRunStyles.push_back(std::move(owned));
}

const TTranslatorStyle* TTranslatorPart_WP::ParagraphStylePtr(int32 index, int32* begin, int32* end) const
{
    return StylePtr(fParagraphRuns, index, begin, end);
}

const TTranslatorStyle* TTranslatorPart_WP::CharacterStylePtr(int32 index, int32* begin, int32* end) const
{
    return StylePtr(fCharacterRuns, index, begin, end);
}

const TTranslatorStyle* TTranslatorPart_WP::StylePtr(const StyleRuns& runs, int32 index, int32* begin,
                                                     int32* end)
{
    const StyleRun* run = ItemAt(runs, index);
    if (!run)
        return nullptr;
    if (begin)
        *begin = run->begin;
    if (end)
        *end = run->end;
    return run->style;
}

void TTranslatorPart_WP::AddSpecialCharacter(std::unique_ptr<TSpecialCharacter> special)
{
    special->SetOffset(TotalLength());
    AddText({&kPlaceholder, 1});
    fSpecials.push_back(std::move(special));
}

const TSpecialCharacter* TTranslatorPart_WP::SpecialCharacter(int32 index) const
{
    return OwnedItemAt(fSpecials, index);
}

std::unique_ptr<TSpecialCharacter> TTranslatorPart_WP::CreateSpecialCharacter(uint32 kind)
{
    switch (kind) {
    case TSpecialCharacter_Break::kKind: return std::make_unique<TSpecialCharacter_Break>();
    case TSpecialCharacter_Formula::kKind: return std::make_unique<TSpecialCharacter_Formula>();
    case TSpecialCharacter_Footnote::kKind: return std::make_unique<TSpecialCharacter_Footnote>();
    case TSpecialCharacter_Frame::kKind: return std::make_unique<TSpecialCharacter_Frame>();
    case TSpecialCharacter_Rule::kKind: return std::make_unique<TSpecialCharacter_Rule>();
    case TSpecialCharacter_PageNumber::kKind: return std::make_unique<TSpecialCharacter_PageNumber>();
    default: return std::make_unique<TSpecialCharacter>();
    }
}

void TTranslatorPart_WP::WriteData(TBlockStreamWriter& writer) const
{
    TTranslatorPart::WriteData(writer);
    if (TextBlocks() > 0)
        writer.WriteBytes(kTextID, AsBytes(fText));
    writer.WriteInt32(kColumnCountID, fColumns);
    WriteStyleRuns(writer, kParagraphRunsID, fParagraphRuns);
    WriteStyleRuns(writer, kCharacterRunsID, fCharacterRuns);
    for (const auto& special : fSpecials)
        special->Write(writer);
}

void TTranslatorPart_WP::WriteStyleRuns(TBlockStreamWriter& writer, int32 chunkID, const StyleRuns& runs)
{
    if (runs.empty())
        return;
    writer.BeginChunk(chunkID);
    writer.WriteInt32(kCountID, int32(runs.size()));
    for (const StyleRun& run : runs) {
        writer.BeginChunk(kStyleRunID);
        writer.WriteInt32(kRunBeginID, run.begin);
        writer.WriteInt32(kRunEndID, run.end);
        if (run.style)
            run.style->Write(writer);
        writer.EndChunk(kStyleRunID);
    }
    writer.EndChunk(chunkID);
}

void TTranslatorPart_WP::ReadBlock(TBlockStreamReader& reader, int32 id)
{
    switch (id) {
    case kTextID: ReadText(reader); break;
    case kColumnCountID: reader.ReadInt32(&fColumns); break;
    case kParagraphRunsID: ReadStyleRuns(reader, fParagraphRuns); break;
    case kCharacterRunsID: ReadStyleRuns(reader, fCharacterRuns); break;
    case kSpecialCharacterID: ReadSpecialCharacter(reader); break;
    default: TTranslatorPart::ReadBlock(reader, id);
    }
}

void TTranslatorPart_WP::ReadText(TBlockStreamReader& reader)
{
    const int32 start = TotalLength();
    const int32 length = reader.BlockDataSize();
    if (!HasRoomFor(length)) {
        reader.Fail();
        return;
    }
    fText.resize(size_t(start) + length);
    reader.ReadBytes(fText.data() + start, length);
    fBlockEnds.push_back(TotalLength());
}

void TTranslatorPart_WP::ReadStyleRuns(TBlockStreamReader& reader, StyleRuns& runs)
{
    reader.ForEachBlock([&](int32 id) {
        int32 begin = 0;
        int32 end = 0;
        TStyleRef style;
        if (id == kStyleRunID && ReadStyleRun(reader, begin, end, style) == B_OK)
            AddStyleRun(runs, begin, end, style);
    });
}

status_t TTranslatorPart_WP::ReadStyleRun(TBlockStreamReader& reader, int32& begin, int32& end,
                                          TStyleRef& style)
{
    return reader.ForEachBlock([&](int32 id) {
        switch (id) {
        case kRunBeginID: reader.ReadInt32(&begin); break;
        case kRunEndID: reader.ReadInt32(&end); break;
        case kStyleID:
        case kStyleIndexID: style.Read(reader, &Doc().StylesTable()); break;
        }
    });
}

void TTranslatorPart_WP::ReadSpecialCharacter(TBlockStreamReader& reader)
{
    reader.ForEachBlock([&](int32 id) {
        if (id != kKindID)
            return;
        const uint32 kind = ReadCode(reader);
        if (reader.Error() == B_OK)
            fSpecials.emplace_back(CreateSpecialCharacter(kind))->ReadData(reader, Doc());
    });
}
