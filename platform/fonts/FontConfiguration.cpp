#include "platform/fonts/FontLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <tuple>
#include <unordered_set>
#include <utility>

#include <dirent.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <sys/resource.h>

namespace {

// When the configuration began to load, and how many files the process could then open.
timespec gConfigurationLoaded = {};
int64 gFreeDescriptors = 0;

// The descriptors below the process's limit that are not in use. None where they cannot be counted.
int64 FreeDescriptors()
{
    rlimit limit = {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur == RLIM_INFINITY)
        return INT64_MAX;
    DIR* open = opendir("/proc/self/fd");
    if (!open)
        return 0;
    // The descriptor of the listing counts as taken, as it is while the configuration loads.
    int64 taken = 0;
    while (const dirent* entry = readdir(open)) {
        char* end = nullptr;
        const unsigned long long descriptor = std::strtoull(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0' && descriptor < limit.rlim_cur)
            taken++;
    }
    closedir(open);
    return int64(limit.rlim_cur) - taken;
}

// The configuration, read when first needed: to list the fonts when the kept answers are out of date, and to
// look up what they lack. Unlike the catalog it is destroyed at exit: it owns character sets whose parts it
// holds by offset, which a leak checker cannot follow. It is made only where the memory is there for it.
FcConfig* Configuration()
{
    static const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(
        [] {
            clock_gettime(CLOCK_REALTIME, &gConfigurationLoaded);
            gFreeDescriptors = FreeDescriptors();
            FcConfig* loaded = FcInitLoadConfigAndFonts();
            if (!loaded)
                throw std::bad_alloc();
            return loaded;
        }(),
        FcConfigDestroy);
    return config.get();
}

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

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
        font.id = FontCatalog::IDOf(font.family, font.style);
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

void AddStrings(FcStrList* list, std::set<std::string>& paths)
{
    while (const FcChar8* path = FcStrListNext(list))
        paths.emplace(reinterpret_cast<const char*>(path));
    FcStrListDone(list);
}

// The file of the shared object that holds `address`.
void AddFileOf(const void* address, std::set<std::string>& files)
{
    Dl_info info = {};
    if (dladdr(address, &info) != 0 && info.dli_fname)
        files.emplace(info.dli_fname);
}

}  // namespace

void ListConfiguredFonts(std::vector<InstalledFont>& fonts)
{
    fonts = ListFonts(Configuration());
}

void MatchConfiguredFont(const char* pattern, std::string& family, std::string& style)
{
    std::tie(family, style) = Match(Configuration(), pattern);
}

void VisitConfiguredSubstitutes(std::string_view family,
                                const std::function<bool(const std::string&, bool)>& visit)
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

void ListConfigurationSources(ConfigurationSources& sources)
{
    FcConfig* config = Configuration();
    sources.loaded = gConfigurationLoaded;
    sources.freeDescriptors = gFreeDescriptors;
    AddStrings(FcConfigGetConfigFiles(config), sources.files);
    AddStrings(FcConfigGetConfigDirs(config), sources.configFolders);
    AddStrings(FcConfigGetFontDirs(config), sources.folders);
    AddStrings(FcConfigGetCacheDirs(config), sources.folders);
    AddFileOf(reinterpret_cast<const void*>(&FcInitLoadConfigAndFonts), sources.libraries);
    AddFileOf(reinterpret_cast<const void*>(&ListConfigurationSources), sources.libraries);
}
