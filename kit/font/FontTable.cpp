#include "kit/font/FontTable.h"

#include "platform/interface/Font.h"

namespace {

struct KnownFamily {
    std::string_view name;
    FontFamilyCode code;
    bool isDefault = false;
};

constexpr KnownFamily kKnownFamilies[] = {
    {"Baskerville", kRomanFamily},
    {"ClassGarmnd BT", kRomanFamily},
    {"Dutch801 Rm BT", kRomanFamily, true},
    {"Swis721 BT", kSwissFamily, true},
    {"Humnst777 BT", kSwissFamily},
    {"Monospac821 BT", kSwissFamily},
    {"ProFont", kSwissFamily},
    {"ProFontISOLatin 1", kSwissFamily},
    {"Swis911 XCm BT", kSwissFamily},
    {"VAGRounded BT", kSwissFamily},
    {"Courier 10 BT", kModernFamily},
    {"CommercialScript", kScriptFamily, true},
    {"Embassy", kScriptFamily, true},
    {"CopprplGoth Bd BT", kDecorFamily, true},
    {"SymbolProp BT", kTechFamily, true},
};

// Where none of the families above is installed, the font configuration's choice for the class.
constexpr struct {
    FontFamilyCode code;
    std::string_view generic;
} kGenericFamilies[] = {
    {kRomanFamily, "serif"},
    {kSwissFamily, "sans-serif"},
    {kScriptFamily, "cursive"},
    {kDecorFamily, "fantasy"},
};

}  // namespace

TFontBE::TFontBE(const BFont& font, std::string_view family, std::string_view style)
    : fName(std::string(family).append(" ").append(style)),
      fID(font.FamilyAndStyle()),
      fCharSet(font.Blocks().Includes(B_KANA_BLOCK) ? kShiftJISCharSet : 0)
{
    setFontFamilyCode(family);
}

void TFontBE::setFontFamilyCode(std::string_view family)
{
    for (const KnownFamily& known : kKnownFamilies) {
        if (known.name == family) {
            fFamilyCode = known.code;
            fIsFamilyDefault = known.isDefault;
        }
    }
}

TFontTable::TFontTable()
{
    loadAllBeFonts();
    initDefaultFamilies();
}

void TFontTable::loadAllBeFonts()
{
    std::string family;
    std::string style;
    for (int32 i = 0; i < count_font_families() && get_font_family(i, &family) == B_OK; i++) {
        const int32 styles = count_font_styles(family);
        for (int32 j = 0; j < styles && get_font_style(family, j, &style) == B_OK; j++) {
            BFont font;
            font.SetFamilyAndStyle(family, style);
            const int32 index = int32(fFonts.size());
            const TFontBE& entry = fFonts.emplace_back(font, family, style);
            if (entry.GetFontID() == be_plain_font->FamilyAndStyle())
                fPlainIndex = index;

            fIndexesByID.try_emplace(entry.GetFontID(), index);
            fIDsByCharSet[entry.GetCharSet()] = entry.GetFontID();
            fIDsByName[entry.GetFontName()] = entry.GetFontID();
            // The regular face comes first. A font's full name wins over a family that is called the same.
            fIDsByName.try_emplace(family, entry.GetFontID());
        }
    }
}

void TFontTable::initDefaultFamilies()
{
    // Backwards, so that the earliest default of a class wins.
    for (size_t i = fFonts.size(); i-- > 0;) {
        if (fFonts[i].IsFamilyDefault())
            fDefaults[fFonts[i].GetFontFamilyCode()] = fFonts[i].GetFontID();
    }
}

// Asking the configuration for its font for a class costs more than some whole conversions, so it is left
// until a document needs it.
uint32 TFontTable::DefaultFont(int32 familyCode) const
{
    // The fixed font is the configuration's monospace one.
    if (familyCode == kModernFamily)
        return be_fixed_font->FamilyAndStyle();
    if (fDefaults[familyCode])
        return *fDefaults[familyCode];
    for (const auto& [code, generic] : kGenericFamilies) {
        std::string family;
        if (code != familyCode || get_generic_font_family(generic, &family) != B_OK)
            continue;
        if (const auto found = fIDsByName.find(family); found != fIDsByName.end())
            return found->second;
    }
    return be_plain_font->FamilyAndStyle();
}

uint32 TFontTable::FindBestMatch(std::string_view name, int32 familyCode, int32 charSet) const
{
    if (const auto named = fIDsByName.find(std::string(name)); named != fIDsByName.end())
        return named->second;
    if (std::string compatible; !name.empty() && get_compatible_font_family(name, &compatible) == B_OK) {
        if (const auto named = fIDsByName.find(compatible); named != fIDsByName.end())
            return named->second;
    }
    if (const auto covering = fIDsByCharSet.find(charSet); charSet != 0 && covering != fIDsByCharSet.end())
        return covering->second;
    return DefaultFont(size_t(familyCode) < fDefaults.size() ? familyCode : kUnknownFamily);
}

int32 TFontTable::GetBeFontIndex(uint32 fontID) const
{
    const auto found = fIndexesByID.find(fontID);
    return found == fIndexesByID.end() ? fPlainIndex : found->second;
}

int32 TFontTable::GetBeFontCharSet(uint32 fontID) const
{
    return fFonts.empty() ? 0 : fFonts[GetBeFontIndex(fontID)].GetCharSet();
}
