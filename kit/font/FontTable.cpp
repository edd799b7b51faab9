#include "kit/font/FontTable.h"

#include "platform/interface/Font.h"

#include <algorithm>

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

// The id of the face `style` of the installed family `family`, if the family has it.
std::optional<uint32> FaceID(std::string_view family, std::string_view style)
{
    BFont font;
    std::string found;
    if (font.SetFamilyAndStyle(family, style) != B_OK)
        return std::nullopt;
    font.GetFamilyAndStyle(nullptr, &found);
    return found == style ? std::optional(font.FamilyAndStyle()) : std::nullopt;
}

// The id of the first face of `family`, which is its regular one, if the family is installed.
std::optional<uint32> RegularFaceID(std::string_view family)
{
    std::string style;
    if (get_font_style(family, 0, &style) != B_OK)
        return std::nullopt;
    BFont font;
    font.SetFamilyAndStyle(family, style);
    return font.FamilyAndStyle();
}

}  // namespace

TFontBE::TFontBE(const BFont& font, std::string_view family, std::string_view style)
    : fID(font.FamilyAndStyle()), fCharSet(font.Blocks().Includes(B_KANA_BLOCK) ? kShiftJISCharSet : 0)
{
    fName.reserve(family.size() + 1 + style.size());
    fName.append(family).append(1, ' ').append(style);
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

const TFontTable::List& TFontTable::Listed() const
{
    if (!fList)
        fList = ListAllBeFonts();
    return *fList;
}

// Spends `questions` to the platform on matching without the list, if that many are left.
bool TFontTable::MayAsk(size_t questions) const
{
    if (questions > fQuestionsLeft)
        return false;
    fQuestionsLeft -= questions;
    return true;
}

TFontTable::List TFontTable::ListAllBeFonts()
{
    // The families and how many faces each has first, so that everything is made at its size at once.
    std::vector<std::pair<std::string, int32>> families;
    size_t faces = 0;
    for (int32 i = 0, count = count_font_families(); i < count; i++) {
        std::string family;
        if (get_font_family(i, &family) != B_OK)
            break;
        const int32 styles = count_font_styles(family);
        faces += size_t(std::max(styles, 0));
        families.emplace_back(std::move(family), styles);
    }

    List list;
    list.fonts.reserve(faces);
    list.idsByName.reserve(faces + families.size());
    list.indexesByID.reserve(faces);
    const uint32 plainID = be_plain_font->FamilyAndStyle();
    std::string style;
    for (const auto& [family, styles] : families) {
        for (int32 j = 0; j < styles && get_font_style(family, j, &style) == B_OK; j++) {
            BFont font;
            font.SetFamilyAndStyle(family, style);
            const int32 index = int32(list.fonts.size());
            const TFontBE& entry = list.fonts.emplace_back(font, family, style);
            if (entry.GetFontID() == plainID)
                list.plainIndex = index;

            list.indexesByID.try_emplace(entry.GetFontID(), index);
            if (entry.GetCharSet() == kShiftJISCharSet)
                list.lastKanaFont = entry.GetFontID();
            list.idsByName[entry.GetFontName()] = entry.GetFontID();
            // The regular face comes first. A font's full name wins over a family that is called the same.
            list.idsByName.try_emplace(family, entry.GetFontID());
        }
    }

    // Backwards, so that the earliest default of a class wins.
    for (size_t i = list.fonts.size(); i-- > 0;) {
        if (list.fonts[i].IsFamilyDefault())
            list.defaults[list.fonts[i].GetFontFamilyCode()] = list.fonts[i].GetFontID();
    }
    return list;
}

// What the list holds for `name`: the id of the last font whose full name it is, else that of the first font
// of the family of that name. Families are listed by name, so of two families that end at blanks in `name`,
// the longer comes later.
std::optional<uint32> TFontTable::FindName(std::string_view name) const
{
    // A question for each blank that may end the family, and one for the family itself.
    if (!fList && !MayAsk(size_t(std::ranges::count(name, ' ')) + 1))
        Listed();
    if (fList) {
        const auto found = fList->idsByName.find(std::string(name));
        return found == fList->idsByName.end() ? std::nullopt : std::optional(found->second);
    }
    for (size_t blank = name.rfind(' '); blank != std::string_view::npos;
         blank = blank == 0 ? std::string_view::npos : name.rfind(' ', blank - 1)) {
        const std::string_view family = name.substr(0, blank);
        if (count_font_styles(family) == 0)
            continue;
        if (const std::optional<uint32> face = FaceID(family, name.substr(blank + 1)))
            return face;
    }
    return RegularFaceID(name);
}

// Families are listed by name, so the first font of a class's default families is that of the first of them
// by name that is installed.
std::optional<uint32> TFontTable::FirstOfDefaultFamily(int32 familyCode) const
{
    const auto isDefault = [&](const KnownFamily& known) {
        return known.isDefault && known.code == familyCode;
    };
    if (!fList && !MayAsk(size_t(std::ranges::count_if(kKnownFamilies, isDefault)) + 1))
        Listed();
    if (fList)
        return fList->defaults[familyCode];

    std::optional<std::string_view> first;
    for (const KnownFamily& known : kKnownFamilies) {
        if (isDefault(known) && (!first || known.name < *first) && count_font_styles(known.name) > 0)
            first = known.name;
    }
    return first ? RegularFaceID(*first) : std::nullopt;
}

// Asking the configuration for its font for a class costs more than some whole conversions, so it is left
// until a document needs it.
uint32 TFontTable::DefaultFont(int32 familyCode) const
{
    // The fixed font is the configuration's monospace one.
    if (familyCode == kModernFamily)
        return be_fixed_font->FamilyAndStyle();
    if (const std::optional<uint32> first = FirstOfDefaultFamily(familyCode))
        return *first;
    for (const auto& [code, generic] : kGenericFamilies) {
        std::string family;
        if (code != familyCode || get_generic_font_family(generic, &family) != B_OK)
            continue;
        if (const std::optional<uint32> found = FindName(family))
            return *found;
    }
    return be_plain_font->FamilyAndStyle();
}

uint32 TFontTable::FindBestMatch(std::string_view name, int32 familyCode, int32 charSet) const
{
    if (const std::optional<uint32> named = FindName(name))
        return *named;
    if (std::string compatible; !name.empty() && get_compatible_font_family(name, &compatible) == B_OK) {
        if (const std::optional<uint32> named = FindName(compatible))
            return *named;
    }
    // Only the list tells which fonts cover the kana, the only character set that it knows besides 0.
    if (charSet == kShiftJISCharSet && Listed().lastKanaFont)
        return *Listed().lastKanaFont;
    return DefaultFont(size_t(familyCode) < kFamilyCodeCount ? familyCode : kUnknownFamily);
}

int32 TFontTable::GetBeFontIndex(uint32 fontID) const
{
    const List& list = Listed();
    const auto found = list.indexesByID.find(fontID);
    return found == list.indexesByID.end() ? list.plainIndex : found->second;
}

int32 TFontTable::GetBeFontCharSet(uint32 fontID) const
{
    const List& list = Listed();
    return list.fonts.empty() ? 0 : list.fonts[GetBeFontIndex(fontID)].GetCharSet();
}
