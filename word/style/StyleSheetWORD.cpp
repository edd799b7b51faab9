/*
 * Keeps the styles of a Word document by index, for import and for export. On import the sheet is
 * read, each style is built on its base, fonts and languages are passed down from base to derived
 * style, and the results are handed to the document. On export the constructor lays out the
 * reserved styles, AddStyleTable adds those of the suite, and Write stores the sheet. Styles refer
 * to each other by index, so each keeps its place, even an empty one. The faces and scripts are
 * kept in lists parallel to the styles.
 */
#include "word/style/StyleSheetWORD.h"

#include "kit/doc/TranslatorDoc.h"
#include "kit/style/TranslatorStyle.h"
#include "platform/support/Diagnostics.h"
#include "word/format/StreamWriting.h"
#include "word/format/WordText.h"
#include "word/style/FontTblWORD.h"
#include "word/style/SprmList.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint16 kNormalIstd = 0;
constexpr uint16 kDefaultFontIstd = 10;
// The reserved styles take indexes 0 to 15, so the first style added from the suite gets 16.
constexpr uint16 kLastReservedIstd = 15;

// The sheet's header.
constexpr uint16 kHeaderSize = 18;
// Counted from after the header's size field: six two-byte fields come first, which leaves 6 of
// the 18 bytes for the default font codes.
constexpr size_t kDefaultFTCsOffset = 12;
constexpr uint16 kNamesAreWritten = 0x0001;
constexpr uint16 kBuiltInNamesVersion = 2;

// The style is its own successor. A paragraph style has two grpprls, a character style one, so
// SetUPXPara is for paragraph styles.
TStyleWORD NewStyle(uint16 istd, uint16 sti, std::string_view name, StyleType type, uint16 base)
{
    TStyleWORD style(istd);
    style.SetStyleID(sti);
    style.SetHasUPE(true);
    style.SetStyleTypeCode(type == kParagraphStyle ? kSgcParagraph : kSgcCharacter);
    style.SetCUPX(type == kParagraphStyle ? 2 : 1);
    style.SetBaseStyleIndex(base);
    style.SetStyleIndexNext(istd);
    style.SetStyleName(name);
    return style;
}

TStyleWORD ReservedStyle(uint16 istd)
{
    if (istd == kDefaultFontIstd)
        return NewStyle(istd, kStiDefaultFont, BuiltInStyleNamesTable[kStiDefaultFont], kCharacterStyle,
                        kNoIstd);

    TStyleWORD style =
        NewStyle(istd, kStiNormal, BuiltInStyleNamesTable[kStiNormal], kParagraphStyle, kNoIstd);
    ByteWriter language;
    GetSprm(language, sprmCLid, kEnglishLanguage);
    style.SetUPXChar(language.Span());
    // Reserved places without a style of their own are filled with null styles. They hold the
    // index, but StyleAt and the lookup by name pass over them.
    style.SetNull(istd != kNormalIstd);
    return style;
}

}  // namespace

TStyleSheetWORD::TStyleSheetWORD()
{
    for (uint16 istd = 0; istd <= kLastReservedIstd; istd++)
        AddStyle(ReservedStyle(istd));
}

TStyleSheetWORD::TStyleSheetWORD(ByteSpan tableStream, FcLcb where, const TFontTblWORD& fonts, uint16 nFib,
                                 uint16 documentLanguage)
{
    // The order matters: building needs the styles and the default font that reading finds, and
    // resolving the scripts needs the built styles.
    ReadStyles(ByteCursor(where.In(tableStream).value_or(ByteSpan())), nFib);
    BuildFilterStyles({fonts, *this, nFib});
    ResolveScripts();
    // Which code page a name is in shows only once the styles are built; the names then built into them
    // have to be built again.
    if (!IsWord97(nFib) && RenameInTheirScripts(fonts, documentLanguage))
        BuildFilterStyles({fonts, *this, nFib});
}

// A base is built before the styles on it, whose toggling sprms need its faces.
void TStyleSheetWORD::BuildFilterStyles(const SprmContext& file)
{
    // Cleared each time, since a second build follows when names have changed.
    fFaces.assign(fStyles.size(), {});
    std::vector<bool> built(fStyles.size());
    std::vector<bool> inChain(fStyles.size());
    std::vector<uint16> chain;
    for (size_t first = 0; first < fStyles.size(); first++) {
        chain.clear();
        // Collects the styles still to be built, from this one down to its root. If style 1 is
        // based on 3 and 3 on the finished 0, the chain is 1, 3 and is built as 3, 1. `inChain`
        // ends the walk where bases form a loop.
        for (size_t istd = first; istd < fStyles.size() && !built[istd] && !inChain[istd];
             istd = fStyles[istd].GetBaseStyleIndex()) {
            chain.push_back(uint16(istd));
            inChain[istd] = true;
            // Has to be tested by itself, since a sheet may hold so many styles that kNoIstd would
            // pass as an index.
            if (fStyles[istd].GetBaseStyleIndex() == kNoIstd)
                break;
        }
        std::ranges::reverse(chain);
        for (const uint16 istd : chain) {
            buildFilterStyle(istd, file);
            built[istd] = true;
            inChain[istd] = false;
        }
    }
}

void TStyleSheetWORD::buildFilterStyle(uint16 istd, const SprmContext& file)
{
    TStyleWORD& style = fStyles[istd];
    const uint16 base = style.GetBaseStyleIndex();
    const bool isRoot = base == kNoIstd || IsBasedOnItself(istd);
    // A style whose base is null or beyond the sheet is left unbuilt, and its entry in fFaces
    // stays empty.
    if (style.IsNull() || (!isRoot && !StyleAt(base)))
        return;
    const TextFaces baseFaces = isRoot ? TextFaces() : fFaces[base];
    style.BuildFilterStyle(isRoot ? nullptr : StyleAt(base), file, GetDefaultFTC(0), baseFaces);
    // Stores the faces together with those inherited, so a style needs to look only at its direct
    // base. If the base turns bold on and this style mentions just italic, turning it on, both are
    // on here.
    fFaces[istd] = TextFaces::Of(*style.GetFilterStyle()).Over(baseFaces);
}

// Decodes the stored names again by the font and language of each style and tells whether a name
// changed. A style without a font of its own or an inherited one takes the sheet's default font,
// so the font code is present when it is used below.
bool TStyleSheetWORD::RenameInTheirScripts(const TFontTblWORD& fonts, uint16 documentLanguage)
{
    bool renamed = false;
    for (int32 istd = 0; istd < GetSize(); istd++) {
        const WordScript script = ScriptOf(istd).Or({GetDefaultFTC(0), std::nullopt});
        const int32 conversion = Word6TextConversion(fonts.ConvertFTCtoCharSet(*script.fontCode),
                                                     script.language, documentLanguage);
        // The call stands before the `||`, so that names are still decoded after the first change.
        renamed = fStyles[istd].DecodeStoredName(conversion) || renamed;
    }
    // The index is keyed by the old names.
    if (renamed)
        fIndexesByName.reset();
    return renamed;
}

void TStyleSheetWORD::AddStyle(TStyleWORD style)
{
    // Runs before the style is appended, while GetSize() is still the index that it will get.
    if (fIndexesByName && !style.IsNull())
        fIndexesByName->emplace(style.StyleName(), GetSize());
    fStyles.push_back(std::move(style));
}

// The pointer leads into the list of styles and may not outlast the next AddStyle.
const TStyleWORD* TStyleSheetWORD::StyleAt(uint16 istd) const
{
    return istd < fStyles.size() && !fStyles[istd].IsNull() ? &fStyles[istd] : nullptr;
}

const std::string* TStyleSheetWORD::NameFromISTD(uint16 istd) const
{
    const TStyleWORD* style = StyleAt(istd);
    return style ? &style->StyleName() : nullptr;
}

// Of several styles with one name, the lowest index is found; a name that is not there gives -1.
int32 TStyleSheetWORD::GetStyleIndex(std::string_view name) const
{
    if (!fIndexesByName) {
        fIndexesByName.emplace();
        for (int32 istd = 0; istd < GetSize(); istd++) {
            if (!fStyles[istd].IsNull())
                fIndexesByName->emplace(fStyles[istd].StyleName(), istd);
        }
    }
    const auto found = fIndexesByName->find(name);
    return found != fIndexesByName->end() ? found->second : -1;
}

// Gives an empty script until ResolveScripts has run, and for an index beyond the sheet.
WordScript TStyleSheetWORD::ScriptOf(uint16 istd) const
{
    return istd < fScripts.size() ? fScripts[istd] : WordScript();
}

TextFaces TStyleSheetWORD::FacesOf(uint16 istd) const
{
    return istd < fFaces.size() ? fFaces[istd] : TextFaces();
}

// The new style refers to the applied one by name and copies none of its formatting. It takes over
// just how the alignment was stated, which the paragraph's direction can turn round. A null or
// missing style gives nothing.
std::optional<TFilterStyleWORD> TStyleSheetWORD::NewFilterStylePara(uint16 istd) const
{
    const TStyleWORD* applied = StyleAt(istd);
    if (!applied)
        return std::nullopt;
    TFilterStyleWORD style;
    style.SetStyleType(kParagraphStyle);
    style.SetApplyStyleName(applied->StyleName());
    if (const TFilterStyleWORD* built = applied->GetFilterStyle())
        style.SetWordAlignment(built->GetWordAlignment());
    return style;
}

void TStyleSheetWORD::SendStyleMsgs(TTranslatorDoc& doc)
{
    for (TStyleWORD& style : fStyles) {
        // The built style is taken as its base class, so just that part is moved into the
        // document. What TFilterStyleWORD adds stays here, and NewFilterStylePara can still read
        // the alignment. The moved properties can't be counted on afterwards, so this is for one
        // call.
        if (TTranslatorStyle* built = style.GetFilterStyle())
            doc.StylesTable().AddStyle(std::make_unique<TTranslatorStyle>(std::move(*built)));
    }
}

void TStyleSheetWORD::AddStyleTable(const TTranslatorStylesTable& table, TFontTblWORD& fonts)
{
    if (DiagnosticsEnabled())
        std::printf("%d\n", table.CountItems());

    std::vector<std::pair<uint16, std::string_view>> bases;
    bool hasNormal = false;
    for (int32 i = 0; i < table.CountItems(); i++) {
        const TTranslatorStyle& source = *table[i];
        StyleType type = kCharacterStyle;
        source.GetStyleType(type);
        if (type != kParagraphStyle && type != kCharacterStyle)
            continue;

        // Made for the unnamed styles too, since this is what gives the fonts their codes.
        ByteBuffer characterSprms = GetCharSPRMList(source, fonts, *this);
        ByteBuffer paragraphSprms = GetParaSPRMList(source);
        std::string_view name;
        // The index that AddStyle will give, provided that nothing is added in between.
        const auto istd = uint16(GetSize());
        if (!source.GetStyleName(name))
            continue;
        // The first paragraph style named Normal fills the reserved place 0 instead of being
        // appended.
        if (name == BuiltInStyleNamesTable[kStiNormal] && type == kParagraphStyle && !hasNormal) {
            hasNormal = true;
            SetNormal(source, characterSprms, paragraphSprms, fonts);
            continue;
        }
        // Further styles with a reserved name are dropped. So are those that come when the next
        // index would be kNoIstd, the value that marks a style without a base.
        if (name == BuiltInStyleNamesTable[kStiNormal] || name == BuiltInStyleNamesTable[kStiDefaultFont]
            || istd == kNoIstd)
            continue;

        TStyleWORD style =
            NewStyle(istd, kStiUser, name, type, type == kParagraphStyle ? kNormalIstd : kDefaultFontIstd);
        // Readers take a paragraph style's paragraph properties only from its paragraph grpprl.
        if (type == kParagraphStyle) {
            style.SetUPXChar(characterSprms);
            style.SetUPXPara(paragraphSprms);
        } else {
            // A character style has a single grpprl, so both lists go there.
            style.SetUPXChar(ByteWriter().Bytes(characterSprms).Bytes(paragraphSprms).Take());
        }
        AddStyle(std::move(style));
        // `name` is reused for the base. The views kept in `bases` point into the table's styles,
        // which have to stay unchanged until the loop at the end.
        if (source.GetBaseStyleName(name))
            bases.emplace_back(istd, name);
    }
    if (!hasNormal)
        SetNormal(TTranslatorStyle(), {}, {}, fonts);

    // A base may come later in the table than the styles based on it.
    for (const auto& [istd, name] : bases) {
        // A base of Normal needs no change: paragraph styles already have it, and character styles
        // stay on the default font, a character style like themselves.
        if (const int32 base = GetStyleIndex(name); base != kNormalIstd)
            fStyles[istd].SetBaseStyleIndex(base);
    }
}

// What the document keeps in its Normal style reaches every style based on it. Text whose styles name no size
// has the suite's default size, where Word's would be smaller, and readers take the default font from the
// sheet's header.
void TStyleSheetWORD::SetNormal(const TTranslatorStyle& normal, ByteSpan characterSprms,
                                ByteSpan paragraphSprms, TFontTblWORD& fonts)
{
    ByteWriter character;
    GetSprm(character, sprmCLid, kEnglishLanguage);
    // Relies on GetTextSize filling in the default size even when it answers that the style names
    // none.
    if (float size = 0; !normal.GetTextSize(size))
        GetSprm(character, sprmCHps, int32(2 * size));
    // The defaults come first, so that the style's own sprms override them.
    fStyles[kNormalIstd].SetUPXChar(character.Bytes(characterSprms).Span());
    fStyles[kNormalIstd].SetUPXPara(paragraphSprms);

    std::string family;
    std::string face;
    if (normal.FindProperty(kTextFontProperty) && normal.GetTextFont(family, face)) {
        // The font is found because GetCharSPRMList has added it before. If the font codes had run
        // out, the name is missing and the default codes stay as they were.
        if (const int32 code = fonts.GetFontIndex(family); code >= 0)
            fDefaultFTCs.fill(uint16(code));
    }
}

FcLcb TStyleSheetWORD::Write(TOLEEntryWriter& tableStream)
{
    ByteWriter out;
    out.U16(kHeaderSize).U16(fStyles.size()).U16(TStyleWORD::kBaseSize).U16(kNamesAreWritten);
    out.U16(BuiltInStyleNamesTable.size()).U16(kLastReservedIstd).U16(kBuiltInNamesVersion);
    for (const uint16 ftc : fDefaultFTCs)
        out.U16(ftc);
    for (TStyleWORD& style : fStyles) {
        // The size is stored in the style before it is written, since the same number goes out as
        // the two bytes in front of it.
        style.SetBchUPE(style.GetBytes());
        style.Write(out.U16(style.GetBchUPE()));
    }
    return AppendStructure(tableStream, out.Span());
}

void TStyleSheetWORD::ReadStyles(ByteCursor in, uint16 nFib)
{
    // The header is cut out by its own stated size, so `in` stands at the first style even if the
    // header is longer than the fields read here.
    ByteCursor header(in.Bytes(in.U16()));
    const size_t count = header.U16();
    const size_t baseSize = header.U16();
    header.Seek(kDefaultFTCsOffset);
    for (uint16& ftc : fDefaultFTCs)
        ftc = header.U16();

    // Every style takes two bytes at least, even an empty one.
    fStyles.reserve(std::min(count, in.Remaining() / sizeof(int16)));
    // A negative length counts as zero. Such a style is still added, or the styles after it would
    // move to wrong indexes.
    while (fStyles.size() < count && !in.AtEnd())
        AddStyle(TStyleWORD(in.BytesUpTo(std::max<int16>(in.I16(), 0)), baseSize, nFib));
}

// Each style is resolved once, after the chain of its bases, which ends at a root, at a style resolved before
// or where it comes back on itself.
void TStyleSheetWORD::ResolveScripts()
{
    fScripts.assign(fStyles.size(), {});
    std::vector<bool> resolved(fStyles.size());
    std::vector<bool> inChain(fStyles.size());
    std::vector<uint16> chain;
    for (size_t first = 0; first < fStyles.size(); first++) {
        chain.clear();
        for (auto istd = uint16(first); StyleAt(istd) && !resolved[istd] && !inChain[istd];
             istd = StyleAt(istd)->GetBaseStyleIndex()) {
            chain.push_back(istd);
            inChain[istd] = true;
        }
        WordScript inherited;
        // The chain starts from what its last base has resolved. At a root, a missing base or a
        // loop there is no such base, and it starts from nothing.
        if (const uint16 base = chain.empty() ? uint16(first) : fStyles[chain.back()].GetBaseStyleIndex();
            base < fStyles.size() && resolved[base])
            inherited = fScripts[base];
        std::ranges::reverse(chain);
        for (const uint16 istd : chain) {
            const TFilterStyleWORD* built = fStyles[istd].GetFilterStyle();
            // Each result is passed on to the next style in the chain. If the base has font 2 and
            // this style states just a language, it gets font 2 with its own language. A style
            // that was not built passes on what it inherits.
            inherited = fScripts[istd] = built ? built->GetScript().Or(inherited) : inherited;
            resolved[istd] = true;
            inChain[istd] = false;
        }
    }
}

// Such a style is built without a base, or whoever resolves the names would never finish.
bool TStyleSheetWORD::IsBasedOnItself(uint16 istd) const
{
    const TStyleWORD* style = istd < kNoIstd ? StyleAt(istd) : nullptr;
    // The step limit ends a walk that enters a loop without `istd` in it. If 2 is based on 4, 4 on
    // 6 and 6 on 4, the answer is true for 4 and 6 but false for 2, which can still be built on 4.
    for (int32 steps = std::min<int32>(GetSize(), kNoIstd); style && steps > 0; steps--) {
        const uint16 base = style->GetBaseStyleIndex();
        if (base == istd)
            return true;
        style = base != kNoIstd ? StyleAt(base) : nullptr;
    }
    return false;
}
