#include "rtf/PartBuilderRTF.h"

#include "platform/support/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <utility>

TPartBuilderRTF::TPartBuilderRTF(TTranslatorDoc& doc, TStyleMakerRTF& styles)
    : fStyles(styles), fPart(std::make_unique<TTranslatorPart_WP>(doc))
{
}

namespace {

// A line feed is one byte in every 8-bit and double-byte character set that RTF names, and never the second
// byte of a character; only UTF-16 needs reading unit by unit.
bool EndsParagraph(std::string_view bytes, int32 conversion)
{
    if (conversion != B_UNICODE_CONVERSION)
        return bytes.find(TTranslatorPart_WP::kParagraphEnd) != bytes.npos;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        if (bytes[i] == '\0' && bytes[i + 1] == TTranslatorPart_WP::kParagraphEnd)
            return true;
    }
    return false;
}

// Eight bytes at a time, for the runs are long.
bool IsASCII(std::string_view text)
{
    constexpr uint64 kHighBits = 0x8080808080808080;
    uint64 bits = 0;
    size_t i = 0;
    for (uint64 word = 0; text.size() - i >= sizeof(word); i += sizeof(word)) {
        std::memcpy(&word, text.data() + i, sizeof(word));
        bits |= word;
    }
    for (; i < text.size(); i++)
        bits |= uint8(text[i]);
    return (bits & kHighBits) == 0;
}

bool EndsWithParagraph(std::string_view bytes, int32 conversion)
{
    if (bytes.back() != TTranslatorPart_WP::kParagraphEnd)
        return false;
    return conversion != B_UNICODE_CONVERSION || (bytes.size() % 2 == 0 && bytes[bytes.size() - 2] == '\0');
}

}  // namespace

// The bytes wait until the character set or the formatting changes, because the halves of a double-byte
// character or of a surrogate pair arrive apart.
void TPartBuilderRTF::addToMimeBuffer(std::string_view bytes, int32 conversion)
{
    if (bytes.empty())
        return;
    if (fParagraphChanged && EndsParagraph(bytes, conversion))
        TakeParagraphProps();
    const bool endsWithParagraph = EndsWithParagraph(bytes, conversion);
    if (std::exchange(fAtParagraphStart, endsWithParagraph) && !endsWithParagraph) {
        fInForce.paragraph = fApplied.paragraph;
        fInForce.tabs = fApplied.tabs;
    }

    if (conversion != fPendingConversion)
        flushMimeBuffer();
    fPendingConversion = conversion;
    fPending += bytes;
}

void TPartBuilderRTF::flushMimeBuffer()
{
    if (fPending.empty())
        return;
    // ASCII stands for itself in each character set that 8-bit text is read in, so most runs need no
    // conversion. Text from \u is in UTF-16.
    if (fPendingConversion != B_UNICODE_CONVERSION && IsASCII(fPending)
        && fPending.find('\0') == std::string::npos) {
        fPart->AddText(fPending);
    } else {
        convertBufferToUTF8();
        fPart->AddText(fUTF8);
    }
    fPending.clear();
}

void TPartBuilderRTF::convertBufferToUTF8()
{
    fUTF8.clear();
    // A system may have been installed without some code pages. The text is then worth more than its accents.
    if (convert_to_utf8(fPendingConversion, fPending, fUTF8) != B_OK)
        convert_to_utf8(B_UTF8_CONVERSION, fPending, fUTF8);
    // Few runs hold a NUL, and looking for one is much quicker than passing over every byte to remove it.
    if (fUTF8.find('\0') != std::string::npos)
        std::erase(fUTF8, '\0');
}

// A change of paragraph properties within a paragraph waits for its end, since a later change may undo it.
void TPartBuilderRTF::SetFormat(const TFormatRTF& format)
{
    if (fAtParagraphStart) {
        if (paraStyleChange(format)) {
            CloseParagraphRun();
            UpdateCurrentParagraphProps(format);
        }
    } else if (format.paragraph != fInForce.paragraph || format.tabs != fInForce.tabs) {
        fInForce.paragraph = format.paragraph;
        fInForce.tabs = format.tabs;
        fParagraphChanged = paraStyleChange(fInForce);
    }
    if (charStyleChange(format)) {
        CloseCharacterRun();
        UpdateCurrentCharacterProps(format);
    }
}

void TPartBuilderRTF::Pause()
{
    if (fAtParagraphStart) {
        CloseRuns();
    } else if (fPart->CharacterStyleRuns() > 0 || charStyleChange(TFormatRTF())) {
        CloseCharacterRun();
    }
}

void TPartBuilderRTF::CloseRuns()
{
    flushMimeBuffer();
    if (fParagraphChanged)
        TakeParagraphProps();
    const TFormatRTF defaults;
    if (fPart->ParagraphStyleRuns() > 0 || paraStyleChange(defaults))
        CloseParagraphRun();
    if (fPart->CharacterStyleRuns() > 0 || charStyleChange(defaults))
        CloseCharacterRun();
}

std::unique_ptr<TTranslatorPart_WP> TPartBuilderRTF::TakePart()
{
    CloseRuns();
    return std::move(fPart);
}

bool TPartBuilderRTF::paraStyleChange(const TFormatRTF& format) const
{
    const bool sameTabs =
        format.tabs == fApplied.tabs || (format.tabs && format.tabs->SameTable(fApplied.tabs.get()));
    return !sameTabs || format.paragraph != fApplied.paragraph;
}

bool TPartBuilderRTF::charStyleChange(const TFormatRTF& format) const
{
    return format.character != fApplied.character;
}

void TPartBuilderRTF::UpdateCurrentParagraphProps(const TFormatRTF& format)
{
    fApplied.paragraph = format.paragraph;
    fApplied.tabs = format.tabs;
}

void TPartBuilderRTF::UpdateCurrentCharacterProps(const TFormatRTF& format)
{
    fApplied.character = format.character;
}

// The paragraph under way ends with the properties in force, so the run before it ends where it begins.
void TPartBuilderRTF::TakeParagraphProps()
{
    flushMimeBuffer();
    const size_t lastEnd = fPart->Text().rfind(TTranslatorPart_WP::kParagraphEnd);
    CloseParagraphRunAt(lastEnd == std::string_view::npos ? 0 : int32(lastEnd + 1));
    UpdateCurrentParagraphProps(fInForce);
    fParagraphChanged = false;
}

void TPartBuilderRTF::CloseParagraphRun()
{
    flushMimeBuffer();
    CloseParagraphRunAt(fPart->TotalLength());
}

// The text must have been flushed.
void TPartBuilderRTF::CloseParagraphRunAt(int32 end)
{
    end = std::max(end, fParagraphRunStart);
    if (fParagraphRunStart < end) {
        fPart->AddParagraphStyleRun(fParagraphRunStart, end,
                                    fStyles.NewParagraphStyle(fApplied.paragraph, fApplied.tabs.get()));
    }
    fParagraphRunStart = end;
}

void TPartBuilderRTF::CloseCharacterRun()
{
    flushMimeBuffer();
    const int32 end = fPart->TotalLength();
    if (fCharacterRunStart < end)
        fPart->AddCharacterStyleRun(fCharacterRunStart, end, fStyles.NewCharacterStyle(fApplied.character));
    fCharacterRunStart = end;
}
