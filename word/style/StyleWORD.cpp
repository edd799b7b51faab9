/*
 * Converts one slot of a Word style sheet between its stored bytes, a set of raw fields, and the
 * suite's style. The constructor splits a description into fixed words, name and sprms without
 * interpreting the sprms; BuildFilterStyle later applies them. A name decoded again by
 * DecodeStoredName must be settled before any style is built, because building copies it into the
 * style and into those based on it. Write goes from the same raw fields, not from the suite's
 * style.
 */
#include "word/style/StyleWORD.h"

#include "word/format/WordText.h"
#include "word/style/FontTblWORD.h"

namespace {

// Word allows a little less. The name is copied into every style that refers to this one.
constexpr size_t kMaxNameUnits = 255;

constexpr float kDefaultTextSize = 10;
constexpr int32 kEveryFace = kBoldFace | kItalicFace | kUnderlineFace | kDoubleUnderlineFace | kStrikeoutFace
                             | kSuperscriptFace | kSubscriptFace;

// The parts of a style description start at even offsets.
void Align(ByteCursor& in)
{
    // Offsets count from the start of the description: at 13 one byte is skipped, at 14 none.
    in.BytesUpTo(in.Position() % 2);
}

ByteSpan ReadName(ByteCursor& in, uint16 nFib)
{
    const size_t unitSize = IsWord97(nFib) ? sizeof(char16_t) : sizeof(char);
    const size_t length = IsWord97(nFib) ? in.U16() : in.U8();
    // The count leaves out the terminating zero, hence the one added. All of a long name is
    // consumed though only its start is kept, so that `in` ends up behind it: 300 units in Word 97
    // take 602 bytes, of which 510 are returned.
    ByteCursor name(in.BytesUpTo((length + 1) * unitSize));
    return name.BytesUpTo(std::min(length, kMaxNameUnits) * unitSize);
}

}  // namespace

// clang-format off
constexpr std::array<std::string_view, 91> BuiltInStyleNamesTable = {
    "Normal", "Heading 1", "Heading 2", "Heading 3", "Heading 4", "Heading 5", "Heading 6", "Heading 7",
    "Heading 8", "Heading 9", "Index 1", "Index 2", "Index 3", "Index 4", "Index 5", "Index 6", "Index 7",
    "Index 8", "Index 9", "TOC 1", "TOC 2", "TOC 3", "TOC 4", "TOC 5", "TOC 6", "TOC 7", "TOC 8", "TOC 9",
    "Normal Indent", "Footnote Text", "Annotation Text", "MSHeader", "MSFooter", "Index Heading", "Caption",
    "Table of Figures", "Envelope Address", "Envelope Return", "Footnote Reference", "Annotation Reference",
    "Line Number", "Page Number", "Endnote Reference", "Endnote Text", "Table of Authorities", "Macro Text",
    "TOA Heading", "List", "List Bullet", "List Number", "List 2", "List 3", "List 4", "List 5",
    "List Bullet 2", "List Bullet 3", "List Bullet 4", "List Bullet 5", "List Number 2", "List Number 3",
    "List Number 4", "List Number 5", "Title", "Closing", "Signature", "Default Paragraph Font", "Body Text",
    "Body Text Indent", "List Continue", "List Continue 2", "List Continue 3", "List Continue 4",
    "List Continue 5", "Message Header", "Subtitle", "Salutation", "Date", "Body Text First Indent",
    "Body Text First Indent 2", "Note Heading", "Body Text 2", "Body Text 3", "Body Text Indent 2",
    "Body Text Indent 3", "Block Text", "Hyperlink", "Followed Hyperlink", "Strong", "Emphasis",
    "Document Map", "Plain Text",
};
// clang-format on

TStyleWORD::TStyleWORD(ByteSpan description, size_t baseSize, uint16 nFib) : fNull(description.empty())
{
    ByteCursor in(description);
    // A cursor of its own keeps the name at `baseSize`, even where the fixed fields are longer
    // than the words kept here.
    ByteCursor base(in.BytesUpTo(baseSize));
    for (uint16& word : fBase)
        word = base.U16();
    Align(in);
    const ByteSpan name = ReadName(in, nFib);
    fName = DecodeName(name, nFib);
    // Word names this style in the language of its user, and the suite's writers know it by the one name.
    if (GetStyleID() == kStiDefaultFont)
        fName = BuiltInStyleNamesTable[kStiDefaultFont];
    else if (!IsWord97(nFib) && std::ranges::any_of(name, [](uint8 byte) { return byte >= kFirstHighByte; }))
        fStoredName.assign(name.begin(), name.end());

    const auto readUPX = [&] {
        Align(in);
        return ByteCursor(in.BytesUpTo(in.U16()));
    };
    // With two grpprls the paragraph one comes first; a single one holds character sprms.
    if (GetCUPX() > 1) {
        ByteCursor upx = readUPX();
        upx.Skip(sizeof(uint16));  // the style's own index
        SetUPXPara(upx.Bytes(upx.Remaining()));
    }
    if (GetCUPX() > 0) {
        ByteCursor upx = readUPX();
        SetUPXChar(upx.Bytes(upx.Remaining()));
    }
}

bool TStyleWORD::DecodeStoredName(int32 conversion)
{
    if (fStoredName.empty() || conversion == B_MS_WINDOWS_CONVERSION)
        return false;
    // The stored bytes exist only for names from before Word 97, so any such version number serves
    // to decode them.
    fName = DecodeName(fStoredName, kFirstWord6Fib, conversion);
    return true;
}

// The base has to be built first, or its alignment is not passed on.
void TStyleWORD::BuildFilterStyle(const TStyleWORD* base, const SprmContext& file, uint16 defaultFTC,
                                  const TextFaces& baseFaces)
{
    fFilterStyle = std::make_unique<TFilterStyleWORD>();
    TFilterStyleWORD& style = *fFilterStyle;
    style.SetUnderlyingFaces(baseFaces);
    const bool isParagraphStyle = GetStyleTypeCode() == kSgcParagraph;
    style.SetStyleName(fName);
    style.SetStyleType(isParagraphStyle ? kParagraphStyle : kCharacterStyle);

    const uint16 sti = GetStyleID();
    // A character style without a base, other than the default font, takes neither branch and
    // states only what its sprms say.
    if (base) {
        if (const TFilterStyleWORD* built = base->GetFilterStyle())
            style.SetWordAlignment(built->GetWordAlignment());
        // A character style based on a paragraph style names no base.
        if (isParagraphStyle || base->GetStyleTypeCode() == kSgcCharacter)
            style.SetBaseStyleName(base->fName);
        // A second name: the first stays the one by which runs refer to the style.
        if (sti == kStiHeader || sti == kStiFooter)
            style.SetStyleName(BuiltInStyleNamesTable[sti]);
    } else if (sti == kStiNormal || sti == kStiDefaultFont || isParagraphStyle) {
        // Word's defaults, which a style based on none starts from. Writers have others, and may base the
        // style on their Normal, so all but Normal carry them.
        style.SetTextFont(int32(file.fonts.ConvertFTCtoBeFontID(defaultFTC)));
        style.SetTextSize(kDefaultTextSize);
        if (sti != kStiNormal && sti != kStiDefaultFont)
            style.SetTextFace(kEveryFace, false);
    }
    // The sprms come after the defaults so that they override them: a size of 12 in the style
    // replaces the 10 set above.
    ApplyAllSprms(fParagraphSprms, style, file);
    ApplyAllSprms(fCharacterSprms, style, file);
}

void TStyleWORD::Write(ByteWriter& out) const
{
    if (fNull)
        return;
    for (const uint16 word : fBase)
        out.U16(word);
    const std::string name = EncodeName(fName, kMaxNameUnits);
    // The length is in UTF-16 units without the zero: "Normal" gives 6, and the first grpprl
    // starts at 10 + 2 + 12 + 2 = 26. This sum is even for every name, so no padding is needed.
    out.U16(name.size() / sizeof(char16_t)).Text(name).U16(0);
    if (GetCUPX() > 1) {
        out.U16(sizeof(uint16) + fParagraphSprms.size()).U16(0).Bytes(fParagraphSprms);
        // The padding is not part of the size: 5 bytes of sprms are stored with size 7, then one
        // zero.
        out.Zeros(fParagraphSprms.size() % 2);
    }
    out.U16(fCharacterSprms.size()).Bytes(fCharacterSprms);
}

// Does a full Write into a scratch buffer, so the size cannot differ from what is written.
uint16 TStyleWORD::GetBytes() const
{
    ByteWriter out;
    Write(out);
    return out.Size();
}

void TStyleWORD::Set(Field field, int32 value)
{
    uint16& word = fBase[field.word];
    // Neighbouring fields in the word survive, and excess bits of the value are dropped: base
    // index 5 turns 0x0002 into 0x0052, and -1 is stored as kNoIstd.
    word = (word & ~(field.mask << field.shift)) | (value & field.mask) << field.shift;
}
