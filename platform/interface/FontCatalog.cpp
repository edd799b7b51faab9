#include "platform/interface/FontCatalog.h"

#include "platform/interface/FontAnswerFile.h"
#include "platform/interface/FontModule.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

uint32 FontCatalog::IDOf(std::string_view family, std::string_view style)
{
    constexpr uint32 kOffsetBasis = 2166136261U;
    constexpr uint32 kPrime = 16777619U;
    uint32 hash = kOffsetBasis;
    const auto add = [&](std::string_view bytes) {
        for (const char byte : bytes)
            hash = (hash ^ uint8(byte)) * kPrime;
    };
    add(family);
    hash *= kPrime;  // the NUL between the names
    add(style);
    return hash;
}

const FontCatalog& FontCatalog::Get()
{
    // Never destroyed: a window's thread may still draw while the process exits.
    static const FontCatalog* const catalog = [] {
        const FontCatalog* made = new FontCatalog;
        std::atexit(KeepAtExit);
        return made;
    }();
    return *catalog;
}

FontCatalog::FontCatalog()
    : fLastResort{"Sans", "Regular", IDOf("Sans", "Regular")}, fAnswerFile(std::make_unique<FontAnswerFile>())
{
    if (std::optional<FontAnswers> kept = fAnswerFile->Read()) {
        fFonts = std::move(kept->fonts);
        fChoices = std::move(kept->choices);
        for (InstalledFont& font : fFonts)
            font.id = IDOf(font.family, font.style);
    } else {
        Fonts().listFonts(fFonts);
        Keep();
    }
    fFontsByID.reserve(fFonts.size());
    for (const InstalledFont& font : fFonts) {
        if (fFamilies.empty() || fFamilies.back() != font.family) {
            fFamilies.push_back(font.family);
            fFamilyStarts.push_back(size_t(&font - fFonts.data()));
        }
        fFontsByID.emplace_back(font.id, &font);
    }
    fFamilyStarts.push_back(fFonts.size());
    // Of fonts with one id, the first is found.
    std::ranges::stable_sort(fFontsByID, {}, &IdentifiedFont::first);
}

void FontCatalog::Keep() const
{
    if (fAnswerFile->Prepare(fFonts))
        fChanged = true;
}

// Once, so that a document that names many fonts costs one write. A thread that still uses the catalog may
// hold its lock; its answers are then not kept.
void FontCatalog::KeepAtExit()
{
    const FontCatalog& catalog = Get();
    const std::unique_lock lock(catalog.fLock, std::try_to_lock);
    if (lock && catalog.fChanged)
        catalog.fAnswerFile->Write(catalog.fFonts, catalog.fChoices);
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
            std::pair<std::string, std::string> found;
            Fonts().match(kGenericNames[index], found.first, found.second);
            choice = std::move(found);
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
    // A name that no rule of the configuration can tell from another gets the answer of every such name.
    const bool unnamed = fAnswerFile->IsUnnamed(family);
    if (unnamed && fChoices.unnamedFamily)
        return *fChoices.unnamedFamily;

    std::optional<std::string> found;
    bool first = true;
    ForEachSubstitute(family, [&](const std::string& substitute, bool bound) {
        if (!std::exchange(first, false) && bound && IsInstalled(substitute))
            found = substitute;
        return found || !bound;
    });
    if (unnamed)
        fChoices.unnamedFamily = found;
    else
        fChoices.compatibleFamilies.emplace(family, found);
    Keep();
    return found;
}

void FontCatalog::ForEachSubstitute(std::string_view family,
                                    const std::function<bool(const std::string&, bool)>& visit) const
{
    Fonts().visitSubstitutes(family, visit);
}

std::span<const InstalledFont> FontCatalog::Faces(std::string_view family) const
{
    const auto found = std::ranges::lower_bound(fFamilies, family);
    if (found == fFamilies.end() || *found != family)
        return {};
    const size_t index = size_t(found - fFamilies.begin());
    return std::span(fFonts).subspan(fFamilyStarts[index], fFamilyStarts[index + 1] - fFamilyStarts[index]);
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
    const auto found = std::ranges::lower_bound(fFontsByID, id, {}, &IdentifiedFont::first);
    return found == fFontsByID.end() || found->first != id ? nullptr : found->second;
}
