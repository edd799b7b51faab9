#include "platform/interface/FontCatalog.h"

#include "platform/interface/FontAnswerFile.h"

#include <algorithm>
#include <memory>
#include <new>
#include <tuple>
#include <unordered_set>
#include <utility>

#include <fontconfig/fontconfig.h>

namespace {

// When the configuration began to load.
timespec gConfigurationLoaded = {};

// The configuration, read when first needed: to list the fonts when the kept answers are out of date, and to
// look up what they lack. Unlike the catalog it is destroyed at exit: it owns character sets whose parts it
// holds by offset, which a leak checker cannot follow. It is made only where the memory is there for it.
FcConfig* Configuration()
{
    static const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(
        [] {
            clock_gettime(CLOCK_REALTIME, &gConfigurationLoaded);
            FcConfig* loaded = FcInitLoadConfigAndFonts();
            if (!loaded)
                throw std::bad_alloc();
            return loaded;
        }(),
        FcConfigDestroy);
    return config.get();
}

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// FNV-1a. Streams store these ids, so the function must not change.
uint32 FontID(const std::string& family, const std::string& style)
{
    constexpr uint32 kOffsetBasis = 2166136261U;
    constexpr uint32 kPrime = 16777619U;
    uint32 hash = kOffsetBasis;
    const std::string name = family + '\0' + style;
    for (const char byte : name)
        hash = (hash ^ uint8(byte)) * kPrime;
    return hash;
}

std::string StringOf(const FcPattern* pattern, const char* key)
{
    FcChar8* value = nullptr;
    return FcPatternGetString(pattern, key, 0, &value) == FcResultMatch ? reinterpret_cast<char*>(value) : "";
}

int IntegerOf(const FcPattern* pattern, const char* key, int fallback)
{
    int value = 0;
    return FcPatternGetInteger(pattern, key, 0, &value) == FcResultMatch ? value : fallback;
}

bool CoversKana(const FcPattern* pattern)
{
    constexpr FcChar32 kHiraganaA = 0x3042;
    constexpr FcChar32 kKatakanaA = 0x30A2;
    FcCharSet* coverage = nullptr;
    return FcPatternGetCharSet(pattern, FC_CHARSET, 0, &coverage) == FcResultMatch
           && FcCharSetHasChar(coverage, kHiraganaA) && FcCharSetHasChar(coverage, kKatakanaA);
}

// Fonts of symbols support no language.
bool WritesALanguage(const FcPattern* pattern)
{
    static FcLangSet* const none = FcLangSetCreate();
    FcLangSet* languages = nullptr;
    return FcPatternGetLangSet(pattern, FC_LANG, 0, &languages) == FcResultMatch && none
           && !FcLangSetEqual(languages, none);
}

int32 Irregularity(const FcPattern* pattern)
{
    // A slant counts for more than any weight, and a width for more than both.
    constexpr int32 kSlantCost = 4;
    constexpr int32 kWidthCost = 1000;
    return std::abs(IntegerOf(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR)
           + kSlantCost * IntegerOf(pattern, FC_SLANT, FC_SLANT_ROMAN)
           + kWidthCost * std::abs(IntegerOf(pattern, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL);
}

std::vector<InstalledFont> ListFonts(FcConfig* config)
{
    std::vector<InstalledFont> fonts;
    const FcFontSet* all = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; all && i < all->nfont; i++) {
        const FcPattern* pattern = all->fonts[i];
        InstalledFont font = {StringOf(pattern, FC_FAMILY), StringOf(pattern, FC_STYLE)};
        FcBool scalable = FcFalse;
        FcPatternGetBool(pattern, FC_SCALABLE, 0, &scalable);
        if (!scalable || font.family.empty() || font.style.empty())
            continue;
        font.id = FontID(font.family, font.style);
        font.path = StringOf(pattern, FC_FILE);
        font.faceIndex = IntegerOf(pattern, FC_INDEX, 0);
        font.coversKana = CoversKana(pattern);
        font.writesALanguage = WritesALanguage(pattern);
        font.irregularity = Irregularity(pattern);
        fonts.push_back(std::move(font));
    }

    std::sort(fonts.begin(), fonts.end(), [](const InstalledFont& a, const InstalledFont& b) {
        return std::tie(a.family, a.irregularity, a.style, a.path)
               < std::tie(b.family, b.irregularity, b.style, b.path);
    });
    // The same font may be installed in several formats.
    std::unordered_set<uint32> seen;
    std::erase_if(fonts, [&](const InstalledFont& font) { return !seen.insert(font.id).second; });
    return fonts;
}

// The family and style that the user's configuration gives for a generic name.
std::pair<std::string, std::string> Match(FcConfig* config, const char* name)
{
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(name)), FcPatternDestroy);
    if (!wanted)
        return {};
    FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern found(FcFontMatch(config, wanted.get(), &result), FcPatternDestroy);
    if (!found)
        return {};
    return {StringOf(found.get(), FC_FAMILY), StringOf(found.get(), FC_STYLE)};
}

}  // namespace

const FontCatalog& FontCatalog::Get()
{
    // Never destroyed: a window's thread may still draw while the process exits.
    static const FontCatalog* const catalog = new FontCatalog;
    return *catalog;
}

FontCatalog::FontCatalog()
    : fLastResort{"Sans", "Regular", FontID("Sans", "Regular")},
      fAnswerFile(std::make_unique<FontAnswerFile>())
{
    if (std::optional<FontAnswers> kept = fAnswerFile->Read()) {
        fFonts = std::move(kept->fonts);
        fChoices = std::move(kept->choices);
        for (InstalledFont& font : fFonts)
            font.id = FontID(font.family, font.style);
    } else {
        fFonts = ListFonts(Configuration());
        Keep();
    }
    for (const InstalledFont& font : fFonts) {
        if (fFamilies.empty() || fFamilies.back() != font.family)
            fFamilies.push_back(font.family);
        fFontsByID.emplace(font.id, &font);
    }
}

void FontCatalog::Keep() const
{
    fAnswerFile->Write(fFonts, fChoices, Configuration(), gConfigurationLoaded);
}

const InstalledFont& FontCatalog::SystemFont(BFont::System which) const
{
    const size_t index = size_t(which);
    const std::lock_guard lock(fLock);
    if (!fSystemFonts[index]) {
        auto& choice = fChoices.systemFonts[index];
        if (!choice) {
            // A bare hyphen would start a size.
            constexpr const char* kGenericNames[] = {"sans\\-serif", "sans\\-serif:bold", "monospace"};
            choice = Match(Configuration(), kGenericNames[index]);
            Keep();
        }
        const InstalledFont* font = Find(choice->first, choice->second);
        fSystemFonts[index] = font ? font : fFonts.empty() ? &fLastResort : &fFonts.front();
    }
    return *fSystemFonts[index];
}

// Asked only when a document needs a stand-in for a class of font, and then kept.
const std::string* FontCatalog::GenericFamily(std::string_view generic) const
{
    const auto known = std::find(FontChoices::kGenerics.begin(), FontChoices::kGenerics.end(), generic);
    if (known == FontChoices::kGenerics.end())
        return nullptr;
    const std::lock_guard lock(fLock);
    auto& choice = fChoices.genericFamilies[size_t(known - FontChoices::kGenerics.begin())];
    if (!choice) {
        choice.emplace();
        // Text in a font of symbols would turn into pictures.
        ForEachSubstitute(generic, [&](const std::string& family, bool /*bound*/) {
            if (family == generic || !IsInstalled(family) || !Faces(family).front().writesALanguage)
                return false;
            *choice = family;
            return true;
        });
        Keep();
    }
    return *choice ? &**choice : nullptr;
}

// A family that the configuration accepts for the name with the binding "same" takes the name's own, strong
// binding; looser substitutes, the generic ones among them, come after.
// Asking the configuration takes a tenth of a millisecond, and documents name the same fonts again and again.
std::optional<std::string> FontCatalog::CompatibleFamily(std::string_view family) const
{
    const std::lock_guard lock(fLock);
    if (const auto known = fChoices.compatibleFamilies.find(family);
        known != fChoices.compatibleFamilies.end())
        return known->second;

    std::optional<std::string> found;
    bool first = true;
    ForEachSubstitute(family, [&](const std::string& substitute, bool bound) {
        if (!std::exchange(first, false) && bound && IsInstalled(substitute))
            found = substitute;
        return found || !bound;
    });
    fChoices.compatibleFamilies.emplace(family, found);
    Keep();
    return found;
}

void FontCatalog::ForEachSubstitute(std::string_view family,
                                    const std::function<bool(const std::string&, bool)>& visit) const
{
    const Pattern pattern(FcPatternCreate(), FcPatternDestroy);
    const std::string name(family);
    if (!pattern
        || !FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()))
        || !FcConfigSubstitute(Configuration(), pattern.get(), FcMatchPattern))
        return;

    // Each value is found from the first, so the walk stops as soon as it can.
    FcPatternIter values;
    FcPatternIterStart(pattern.get(), &values);
    if (!FcPatternFindIter(pattern.get(), &values, FC_FAMILY))
        return;
    for (int i = 0; i < FcPatternIterValueCount(pattern.get(), &values); i++) {
        FcValue value;
        FcValueBinding binding = FcValueBindingWeak;
        if (FcPatternIterGetValue(pattern.get(), &values, i, &value, &binding) == FcResultMatch
            && value.type == FcTypeString
            && visit(reinterpret_cast<const char*>(value.u.s), binding != FcValueBindingWeak))
            return;
    }
}

std::span<const InstalledFont> FontCatalog::Faces(std::string_view family) const
{
    const auto first = std::partition_point(fFonts.begin(), fFonts.end(),
                                            [&](const InstalledFont& font) { return font.family < family; });
    return {first, std::find_if(first, fFonts.end(),
                                [&](const InstalledFont& font) { return font.family != family; })};
}

const InstalledFont* FontCatalog::Find(std::string_view family, std::string_view style) const
{
    const std::span<const InstalledFont> faces = Faces(family);
    for (const InstalledFont& face : faces) {
        if (face.style == style)
            return &face;
    }
    return faces.empty() ? nullptr : &faces.front();
}

const InstalledFont* FontCatalog::Find(uint32 id) const
{
    const auto found = fFontsByID.find(id);
    return found == fFontsByID.end() ? nullptr : found->second;
}
