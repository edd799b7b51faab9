#include "rtf/PartBuilderRTF.h"

#include "platform/support/TextEncoding.h"

TPartBuilderRTF::TPartBuilderRTF(TTranslatorDoc& doc, TStyleMakerRTF& styles)
    : fStyles(styles), fPart(std::make_unique<TTranslatorPart_WP>(doc))
{
}

// The bytes wait until the character set or the formatting changes, because the halves of a double-byte
// character or of a surrogate pair arrive apart.
void TPartBuilderRTF::addToMimeBuffer(std::string_view bytes, int32 conversion)
{
    if (conversion != fPendingConversion)
        flushMimeBuffer();
    fPendingConversion = conversion;
    fPending += bytes;
}

void TPartBuilderRTF::flushMimeBuffer()
{
    if (fPending.empty())
        return;
    convertBufferToUTF8();
    fPart->AddText(fUTF8);
    fPending.clear();
}

void TPartBuilderRTF::convertBufferToUTF8()
{
    fUTF8.clear();
    // A system may have been installed without some code pages. The text is then worth more than its accents.
    if (convert_to_utf8(fPendingConversion, fPending, fUTF8) != B_OK)
        convert_to_utf8(B_UTF8_CONVERSION, fPending, fUTF8);
    std::erase(fUTF8, '\0');
}

void TPartBuilderRTF::SetFormat(const TFormatRTF& format)
{
    if (paraStyleChange(format)) {
        CloseParagraphRun();
        UpdateCurrentParagraphProps(format);
    }
    if (charStyleChange(format)) {
        CloseCharacterRun();
        UpdateCurrentCharacterProps(format);
    }
}

void TPartBuilderRTF::CloseRuns()
{
    const TFormatRTF defaults;
    if (fPart->ParagraphStyleRuns() > 0 || paraStyleChange(defaults))
        CloseParagraphRun();
    if (fPart->CharacterStyleRuns() > 0 || charStyleChange(defaults))
        CloseCharacterRun();
}

std::unique_ptr<TTranslatorPart_WP> TPartBuilderRTF::TakePart()
{
    flushMimeBuffer();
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

void TPartBuilderRTF::CloseParagraphRun()
{
    flushMimeBuffer();
    const int32 end = fPart->TotalLength();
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
