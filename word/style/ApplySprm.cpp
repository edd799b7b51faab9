#include "word/style/ApplySprm.h"

#include "word/format/Fib.h"
#include "word/style/FontTblWORD.h"
#include "word/style/StyleSheetWORD.h"

#include <cstdlib>

namespace {

// Far more faces and tabs than a real style accumulates. Every replacement walks the properties.
constexpr int32 kMaxProperties = 512;

int32 Points(int32 twips)
{
    return twips / kTwipsPerPoint;
}

// The kit's setters append and its getters see the first value, so the earlier one has to go.
TTranslatorStyle& Without(uint32 kind, TTranslatorStyle& style)
{
    style.RemoveProperties(kind);
    return style;
}

// Besides off and on, the face as the styles under this one have it, or the opposite. The first needs saying
// only where this style has already set the face otherwise.
void ToggleFace(TFilterStyleWORD& style, int32 face, uint8 operand)
{
    constexpr uint8 kAsUnderlying = 0x80;
    constexpr uint8 kOppositeOfUnderlying = 0x81;
    const bool underlying = (style.GetUnderlyingFaces().on & face) != 0;
    if (operand == 0 || operand == 1)
        style.SetTextFace(face, operand != 0);
    else if (operand == kOppositeOfUnderlying)
        style.SetTextFace(face, !underlying);
    else if (operand == kAsUnderlying && (TextFaces::Of(style).mentioned & face) != 0)
        style.SetTextFace(face, underlying);
}

// For a sprm that picks one of two faces, or with the operand 0 neither.
void PickFace(TTranslatorStyle& style, uint8 operand, int32 first, int32 second, bool pickFirst)
{
    if (operand != 0) {
        style.SetTextFace(pickFirst ? first : second, true);
        return;
    }
    style.SetTextFace(first, false);
    style.SetTextFace(second, false);
}

void SetColor(TTranslatorStyle& style, uint8 index)
{
    const rgb_color color = index < word_colors.size() ? word_colors[index] : kOpaqueBlack;
    Without(kTextColorProperty, style).SetTextColor(color, color, B_SOLID_HIGH);
}

void SetCharacterStyle(TFilterStyleWORD& style, uint16 istd, const TStyleSheetWORD& styles)
{
    // A paragraph's grpprl may name a character style too, which must not displace the paragraph style.
    const std::string* name = styles.NameFromISTD(istd);
    StyleType type = kCharacterStyle;
    style.GetStyleType(type);
    if (std::string_view earlier; !name || (type == kParagraphStyle && style.GetApplyStyleName(earlier)))
        return;
    style.RemoveApplyStyleName();
    style.SetApplyStyleName(*name);
    // The character style lies over the paragraph's.
    style.SetUnderlyingFaces(styles.FacesOf(istd).Over(style.GetUnderlyingFaces()));
}

void SetLineSpacing(TTranslatorStyle& style, ByteCursor& in)
{
    const int32 height = std::abs(in.I16());
    const bool inLines = in.I16() == 1;
    Without(kLineSpacingProperty, style)
        .SetLineSpacing(inLines ? float(height) / kTwipsPerLine : float(Points(height)), inLines);
}

void SetLeftIndent(TTranslatorStyle& style, float indent)
{
    Without(kLeftIndentProperty, style).SetLeftIndent(indent);
    Without(kFirstLineIndentProperty, style).SetFirstLineIndent(indent);
}

// Word measures the first line from the left indent, the suite from the margin.
void SetFirstLineIndent(TTranslatorStyle& style, float offset)
{
    float left = 0;
    style.GetLeftIndent(left);
    Without(kFirstLineIndentProperty, style).SetFirstLineIndent(left + offset);
}

void SetAlignment(TFilterStyleWORD& style, uint8 alignment)
{
    WordAlignment stated = style.GetWordAlignment();
    stated.logical.reset();
    style.SetWordAlignment(stated);
    Without(kParagraphAlignmentProperty, style)
        .SetParagraphAlignment(alignment <= kParagraphJustified ? alignment : kParagraphLeft);
}

// Start, centre, end and justified have the numbers of left, centre, right and justified.
void ResolveAlignment(TFilterStyleWORD& style, const WordAlignment& stated)
{
    style.SetWordAlignment(stated);
    uint8 alignment = *stated.logical <= kParagraphJustified ? *stated.logical : kParagraphLeft;
    if (stated.rightToLeft && (alignment == kParagraphLeft || alignment == kParagraphRight))
        alignment = alignment == kParagraphLeft ? kParagraphRight : kParagraphLeft;
    // Word states most alignments both ways, which then agree.
    if (int32 earlier = 0; !style.GetParagraphAlignment(earlier) || earlier != alignment)
        Without(kParagraphAlignmentProperty, style).SetParagraphAlignment(alignment);
}

void SetLogicalAlignment(TFilterStyleWORD& style, uint8 alignment)
{
    ResolveAlignment(style, {alignment, style.GetWordAlignment().rightToLeft});
}

// A paragraph that turns its direction moves the sides of an alignment stated as start or end.
void SetRightToLeft(TFilterStyleWORD& style, bool rightToLeft)
{
    WordAlignment stated = style.GetWordAlignment();
    if (stated.rightToLeft == rightToLeft)
        return;
    stated.rightToLeft = rightToLeft;
    if (stated.logical)
        ResolveAlignment(style, stated);
    else
        style.SetWordAlignment(stated);
}

void AddTabs(TTranslatorStyle& style, ByteCursor& in)
{
    in.Skip(sizeof(int16) * in.U8());  // the deleted tabs
    const size_t count = in.U8();
    ByteCursor positions(in.Bytes(sizeof(int16) * count));
    for (const uint8 descriptor : in.Bytes(count)) {
        const int32 type = descriptor & kTabKindMask;
        const bool hasLeader = descriptor & kTabLeaderMask;
        style.SetTab(Points(positions.I16()), type, hasLeader ? kCharacterFillType : 0,
                     type == kDecimalTabType ? "." : "", hasLeader ? "." : "");
    }
}

void DefineRow(TFilterStyleWORD& style, ByteCursor& in, uint16 nFib)
{
    constexpr size_t kDescriptorSize = 20;
    constexpr size_t kWord6DescriptorSize = 10;
    constexpr uint16 kFirstMerged = 0x0001;
    constexpr uint16 kMerged = 0x0002;

    const int8 count = in.I8();
    if (count < 0)
        return;
    std::vector<int32> boundaries(count + 1);
    for (int32& boundary : boundaries)
        boundary = Points(in.I16());
    if (in.Failed())
        return;

    // Descriptors that are all zeros may be left off the end.
    std::vector<TCellDescriptor> cells(count);
    for (TCellDescriptor& cell : cells) {
        const uint16 flags =
            ByteCursor(in.BytesUpTo(IsWord97(nFib) ? kDescriptorSize : kWord6DescriptorSize)).U16();
        cell = {(flags & kFirstMerged) != 0, (flags & kMerged) != 0};
    }
    style.SetCellsInRow(std::move(cells), std::move(boundaries));
    style.SetEndTableRow(true);
}

}  // namespace

size_t ApplyAllSprms(ByteSpan grpprl, TFilterStyleWORD& style, const SprmContext& file, SprmScope scope)
{
    if (grpprl.empty())
        return 0;
    size_t count = 0;
    for (ByteCursor in(grpprl); const std::optional<Sprm> sprm = ReadSPRM(in, file.nFib); count++) {
        if (style.CountProperties() < kMaxProperties && IsInScope(sprm->opcode, scope))
            ApplySprm(*sprm, style, file);
    }
    PostProccessStyle(style);
    return count;
}

void ApplySprm(const Sprm& sprm, TFilterStyleWORD& style, const SprmContext& file)
{
    ByteCursor in(sprm.operand);
    const uint8 byte = ByteCursor(sprm.operand).U8();
    const int16 word = ByteCursor(sprm.operand).I16();
    const auto points = float(Points(word));

    switch (sprm.opcode) {
    case sprmCFBold: return ToggleFace(style, kBoldFace, byte);
    case sprmCFItalic: return ToggleFace(style, kItalicFace, byte);
    case sprmCFStrike:
    case sprmCFDStrike: return ToggleFace(style, kStrikeoutFace, byte);
    case sprmCFEmboss:
    case sprmCFImprint: return style.SetEmbossedImprint(byte != 0 || style.IsEmbossedImprint());
    case sprmCFSpec: return style.SetSpecialChar(byte == 1);
    case sprmCKul:
        return PickFace(style, byte, kUnderlineFace, kDoubleUnderlineFace, byte != kDoubleUnderline);
    case sprmCIss: return PickFace(style, byte, kSuperscriptFace, kSubscriptFace, byte == kSuperscript);
    case sprmCIco: return SetColor(style, byte);
    case sprmCIstd: style.SetCharacterStyleIndex(word); return SetCharacterStyle(style, word, file.styles);
    case sprmCHps: return Without(kTextSizeProperty, style).SetTextSize(float(word) / 2);
    case sprmCRgFtc0:
        style.SetFontCode(word);
        return Without(kTextFontProperty, style).SetTextFont(file.fonts.ConvertFTCtoName(word), "");
    case sprmCLid:
    case sprmCLidWord6: return style.SetLanguage(word);
    case sprmCPicLocation: style.SetPicFC(in.I32()); return style.SetSpecialChar(true);
    case sprmPJc: return SetAlignment(style, byte);
    case sprmPJcLogical: return SetLogicalAlignment(style, byte);
    case sprmPFBiDi: return SetRightToLeft(style, byte == 1);
    case sprmPFInTable: return style.SetInTable(byte == 1);
    case sprmPDyaLine: return SetLineSpacing(style, in);
    case sprmPDxaRight: return Without(kRightIndentProperty, style).SetRightIndent(points);
    case sprmPDxaLeft: return SetLeftIndent(style, points);
    case sprmPDxaLeft1: return SetFirstLineIndent(style, points);
    case sprmPDyaBefore: return Without(kSpaceBeforeProperty, style).SetSpaceBefore(points, false);
    case sprmPDyaAfter: return Without(kSpaceAfterProperty, style).SetSpaceAfter(points, false);
    case sprmPChgTabsPapx: return AddTabs(style, in);
    case sprmTDyaRowHeight: return style.SetRowHeight(int16(Points(word)));
    case sprmTDefTable: return DefineRow(style, in, file.nFib);
    default: return;
    }
}

void PostProccessStyle(TFilterStyleWORD& style)
{
    rgb_color high;
    rgb_color low;
    pattern fill;
    if (style.IsEmbossedImprint() && style.GetTextColor(high, low, fill) && high == kOpaqueWhite)
        Without(kTextColorProperty, style).SetTextColor(kOpaqueBlack, low, fill);
}
