#include "word/import/RunStyles.h"

#include "kit/style/TranslatorStylesTable.h"
#include "word/style/FontTblWORD.h"
#include "word/style/StyleSheetWORD.h"

TTranslatorStyle* TRunStyle::AddEntryTo(TTranslatorStylesTable& sheet)
{
    // The properties go to the sheet as they are; the import goes on needing only what Word's style adds.
    return fEntry = sheet.ShareStyle(std::move(static_cast<TTranslatorStyle&>(fStyle)));
}

TRunStyle* TRunStyles::StyleOf(RunKind kind, const PropertyRun& run, uint16 prm, const TRunStyle* paragraph)
{
    // A run's toggling sprms turn its faces to or from those of its paragraph's style.
    const TextFaces underlying = kind == RunKind::kParagraph ? fFile.styles.FacesOf(run.istd)
                                 : paragraph                 ? paragraph->Filter().GetUnderlyingFaces()
                                                             : TextFaces();
    const Key key = {kind, run.istd, prm, underlying.on, AsText(run.grpprl)};
    if (TRunStyle* recent = FindRecent(key))
        return recent;
    Recent& slot = fRecent[RecentSlot(key)];
    if (const auto known = fStyles.find(key); known != fStyles.end())
        return (slot = {key, &known->second}).style;

    std::optional<TFilterStyleWORD> style = newFilterStyle(kind, run.istd, underlying);
    if (!style || fBudget.IsExhausted())
        return nullptr;
    Apply(run.grpprl, *style);
    if (prm != 0)
        applyCLXsprm(prm, kind == RunKind::kParagraph ? SprmScope::kParagraph : SprmScope::kCharacter,
                     *style);
    fBudget.Spend(TWorkBudget::kStyleCost + TWorkBudget::kPropertyCost * style->CountProperties());
    const std::optional<uint16> applied =
        kind == RunKind::kParagraph ? std::optional(run.istd) : style->GetCharacterStyleIndex();
    const WordScript script = style->GetScript().Or(applied ? fFile.styles.ScriptOf(*applied) : WordScript());
    return (slot = {key, &fStyles.try_emplace(key, std::move(*style), script).first->second}).style;
}

TRunStyle* TRunStyles::FindRecent(const Key& key)
{
    const Recent& recent = fRecent[RecentSlot(key)];
    const bool isSame = recent.style && recent.key.grpprl.data() == key.grpprl.data()
                        && recent.key.grpprl.size() == key.grpprl.size() && recent.key.kind == key.kind
                        && recent.key.istd == key.istd && recent.key.prm == key.prm
                        && recent.key.underlyingFaces == key.underlyingFaces;
    return isSame ? recent.style : nullptr;
}

const HighBytes& TRunStyles::HighBytesOf(const TRunStyle* paragraph, const TRunStyle* character)
{
    int32 conversion = B_MS_WINDOWS_CONVERSION;
    if (!IsWord97(fFile.nFib)) {
        const WordScript script = (character ? character->Script() : WordScript())
                                      .Or(paragraph ? paragraph->Script() : WordScript())
                                      .Or({fFile.styles.GetDefaultFTC(0), std::nullopt});
        conversion = Word6TextConversion(fFile.fonts.ConvertFTCtoCharSet(*script.fontCode), script.language,
                                         fDocumentLanguage);
    }
    auto found = fHighBytes.find(conversion);
    if (found == fHighBytes.end())
        found = fHighBytes.emplace(conversion, ::HighBytesOf(conversion)).first;
    return found->second;
}

// Records lie at even offsets of a page, a few bytes apart, so every bit of the address is mixed into the few
// that pick the slot.
size_t TRunStyles::RecentSlot(const Key& key)
{
    constexpr uint64 kGoldenRatio = 0x9E3779B97F4A7C15;
    const uint64 at = reinterpret_cast<uintptr_t>(key.grpprl.data());
    return size_t(((at ^ uint64(key.istd) << 48 ^ uint64(key.kind) << 62) * kGoldenRatio) >> 32)
           % kRecentStyles;
}

size_t TRunStyles::KeyHash::operator()(const Key& key) const
{
    const size_t hash = CombineHash(std::hash<std::string_view>()(key.grpprl), size_t(key.kind));
    return CombineHash(CombineHash(CombineHash(hash, key.istd), key.prm), size_t(key.underlyingFaces));
}

std::optional<TFilterStyleWORD> TRunStyles::newFilterStyle(RunKind kind, uint16 istd,
                                                           const TextFaces& underlying) const
{
    std::optional<TFilterStyleWORD> style;
    if (kind == RunKind::kParagraph) {
        style = fFile.styles.NewFilterStylePara(istd);
    } else {
        style.emplace();
        style->SetStyleType(kCharacterStyle);
    }
    if (style)
        style->SetUnderlyingFaces(underlying);
    return style;
}

// An odd modifier names a grpprl of the piece table. An even one is a single sprm: seven bits that say which,
// and a one-byte operand.
void TRunStyles::applyCLXsprm(uint16 prm, SprmScope scope, TFilterStyleWORD& style)
{
    if (prm % 2 != 0)
        return Apply(fPieces.GroupOf(prm), style, scope);

    const uint8 number = uint8(prm) >> 1;
    ByteWriter sprm;
    if (IsWord97(fFile.nFib))
        sprm.U16(rgsprmPrm[number]);
    else
        sprm.U8(number);
    Apply(sprm.U8(prm >> 8).Span(), style, scope);
}

void TRunStyles::Apply(ByteSpan grpprl, TFilterStyleWORD& style, SprmScope scope)
{
    fBudget.Spend(ApplyAllSprms(grpprl, style, fFile, scope));
}
