#include "rtf/ExportRTF.h"

#include "kit/doc/TextIterator_WP.h"
#include "platform/interface/Font.h"
#include "platform/storage/NodeInfo.h"
#include "platform/support/DataIO.h"
#include "platform/translation/TranslationUtils.h"
#include "rtf/ColorTable.h"
#include "rtf/ControlWords.h"
#include "rtf/PropertiesRTF.h"
#include "rtf/TextEncoderRTF.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kFlushSize = 65536;

constexpr int32 kMarginPoints = 72;

constexpr struct {
    int32 bit;
    std::string_view controlWord;
} kFaces[] = {
    {kBoldFace, "\\b"},           {kItalicFace, "\\i"},
    {kUnderlineFace, "\\ul"},     {kDoubleUnderlineFace, "\\uldb"},
    {kStrikeoutFace, "\\strike"}, {kSuperscriptFace, "\\super"},
    {kSubscriptFace, "\\sub"},
};

// Cuts toward zero. A stream may hold any float, and those beyond the range do not convert.
int32 Truncate(float value)
{
    return std::isnan(value) ? 0 : int32(std::clamp<double>(value, -INT32_MAX, INT32_MAX));
}

std::string_view AlignmentWord(int32 alignment)
{
    switch (alignment) {
    case kParagraphCenter: return "\\qc";
    case kParagraphRight: return "\\qr";
    case kParagraphJustified: return "\\qj";
    default: return "\\ql";
    }
}

std::string MakeParProps(const TTranslatorStyle& style)
{
    int32 alignment = kParagraphLeft;
    style.GetParagraphAlignment(alignment);
    std::string words(AlignmentWord(alignment));

    float left = 0;
    if (style.GetLeftIndent(left))
        AppendControlWord(words, "li", Truncate(left * kTwipsPerPoint));
    if (float first = 0; style.GetFirstLineIndent(first))
        AppendControlWord(words, "fi", Truncate((first - left) * kTwipsPerPoint));
    if (float right = 0; style.GetRightIndent(right))
        AppendControlWord(words, "ri", Truncate(right * kTwipsPerPoint));
    return words;
}

void AppendSizeFaceAndColor(std::string& words, const TTranslatorStyle& style)
{
    if (float size = 0; style.GetTextSize(size))
        AppendControlWord(words, "fs", Truncate(size * 2));

    int32 face = 0;
    int32 mask = 0;
    style.GetTextFace(face, mask);
    for (const auto& [bit, controlWord] : kFaces) {
        if ((face & bit) != 0)
            words += controlWord;
    }

    rgb_color high;
    rgb_color low;
    pattern fill;
    if (style.GetTextColor(high, low, fill))
        AppendControlWord(words, "cf", TColorTable::GetColorIndex(high));
}

}  // namespace

TExportRTF::TExportRTF(TBlockStreamReader& reader, BPositionIO& output) : fReader(reader), fOutput(output)
{
    SetTypeIfFile(fOutput, kRTFMIMEType);
}

status_t TExportRTF::DoTranslate()
{
    if (const status_t status = fDoc.Read(fReader); status != B_OK)
        return status;
    fApplied.emplace(fDoc.StylesTable());

    WriteHeader();
    const TTranslatorSheet* sheet = fDoc.SheetPtr(fDoc.ActiveSheetIndex());
    if (sheet && sheet->SheetKind() == kWordKind)
        WriteWord(sheet->MainPartPtr());
    WriteString("}");
    Flush();
    return fStatus;
}

status_t TExportRTF::writeBitmap(const BBitmap& bitmap)
{
    const ByteBuffer jpeg = BTranslationUtils::ToJPEG(bitmap);
    if (jpeg.empty())
        return B_NO_TRANSLATOR;

    // The bounds include both of their edges.
    WriteString("{\\pict\\jpegblip");
    AppendControlWord(fBuffer, "picw", Truncate(bitmap.Bounds().Width()) + 1);
    AppendControlWord(fBuffer, "pich", Truncate(bitmap.Bounds().Height()) + 1);
    WriteString(" ");
    for (const uint8 byte : jpeg)
        AppendHexDigits(fBuffer, byte);
    WriteString("}");
    Flush();
    return fStatus;
}

void TExportRTF::Flush()
{
    if (fStatus == B_OK)
        fStatus = fOutput.WriteExactly(AsBytes(fBuffer));
    fBuffer.clear();
}

void TExportRTF::WriteHeader()
{
    WriteString("{\\rtf1\\ansi");
    AppendControlWord(fBuffer, "deflang", kLanguageEnglish);
    AppendControlWord(fBuffer, "deflangfe", kLanguageJapanese);
    fFonts.WriteDefaultFont(fBuffer);
    fFonts.WriteFontTable(fBuffer);
    TColorTable::WriteColorTable(fBuffer);
    WriteString("\\paperw12240\\paperh15840");
    for (const std::string_view margin : {"margt", "margb", "margl", "margr"})
        AppendControlWord(fBuffer, margin, kMarginPoints * kTwipsPerPoint);
    WriteString("\\widowctrl\\ftnbj\\ftnrestart\\ftnstart1\\pgnstart1");
    WriteString("\\deftab720\\linemod0\\linex0\\cols1\\colsx0");
    WriteString("\\sectd\\pard\\plain\\uc1\n");
}

void TExportRTF::WriteWord(const TTranslatorPart* part)
{
    const auto* text = dynamic_cast<const TTranslatorPart_WP*>(part);
    if (!text)
        return;

    TTextIterator_WP runs(*text);
    while (fStatus == B_OK) {
        const std::string_view run = runs.NextTextRun();
        if (run.empty())
            break;
        WriteRun(runs, run);
        if (fBuffer.size() >= kFlushSize)
            Flush();
    }
}

void TExportRTF::WriteRun(const TTextIterator_WP& run, std::string_view text)
{
    if (run.IsParStart())
        WriteParProps(run.ParagraphStylePtr());
    const int32 charSet = WriteCharProps(run.CharacterStylePtr(), run.ParagraphStylePtr());

    if (text.ends_with(TTranslatorPart_WP::kParagraphEnd))
        text.remove_suffix(1);
    if (const TSpecialCharacter* special = run.SpecialCharacter()) {
        if (const std::optional<std::string>& shown = special->Text())
            text = *shown;
    }
    if (!text.starts_with(TTranslatorPart_WP::kParagraphEnd))
        convertToRTFBuffer(text, charSet, fBuffer);
    WriteString(run.IsParEnd() ? "\\par}\n" : "}");
}

void TExportRTF::WriteParProps(const TTranslatorStyle* style)
{
    WriteString("\\pard");
    if (!style)
        return;
    const auto [entry, isNew] = fParProps.try_emplace(style);
    if (isNew)
        entry->second = MakeParProps(fApplied->Paragraph(*style));
    WriteString(entry->second);
}

int32 TExportRTF::WriteCharProps(const TTranslatorStyle* style, const TTranslatorStyle* paragraph)
{
    const auto [entry, isNew] = fCharProps.try_emplace({style, paragraph});
    if (isNew)
        entry->second = MakeCharProps(
            style || paragraph ? std::optional(fApplied->Character(style, paragraph)) : std::nullopt);
    WriteString("{\\plain");
    WriteString(entry->second.controlWords);
    WriteString(" ");
    return entry->second.charSet;
}

TExportRTF::CharProps TExportRTF::MakeCharProps(const std::optional<TTranslatorStyle>& style) const
{
    // After \plain the font is the plain one, whatever the run before had.
    uint32 fontID = be_plain_font->FamilyAndStyle();
    std::string words;
    if (style) {
        if (BFont font; style->GetFont(font)) {
            fontID = font.FamilyAndStyle();
            AppendControlWord(words, "f", fFonts.GetBeFontIndex(fontID));
        }
        AppendSizeFaceAndColor(words, *style);
    }
    return {std::move(words), fFonts.GetBeFontCharSet(fontID)};
}
