#pragma once

#include "platform/interface/Font.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

struct InstalledFont {
    std::string family;
    std::string style;
    uint32 id = 0;
    std::string path;
    int32 faceIndex = 0;
    bool coversKana = false;
    bool writesALanguage = false;  // false for a font of symbols
    int32 irregularity = 0;        // how far the face is from upright, normal weight and normal width
};

// The scalable fonts that fontconfig knows. It never changes once made, and lives as long as the process.
class FontCatalog {
public:
    static const FontCatalog& Get();

    const std::vector<std::string>& Families() const { return fFamilies; }
    // The most regular face first; empty for an unknown family.
    std::span<const InstalledFont> Faces(std::string_view family) const;

    // The family's first face if it lacks the style; null for an unknown family or id.
    const InstalledFont* Find(std::string_view family, std::string_view style) const;
    const InstalledFont* Find(uint32 id) const;

    // On a machine without fonts, a font with a name and no file.
    const InstalledFont& SystemFont(BFont::System which) const;

    // The first installed family that the configuration lists for one of the generic names "serif",
    // "sans-serif", "monospace", "cursive" and "fantasy"; null for none or another name.
    const std::string* GenericFamily(std::string_view generic) const;
    // The first installed family that the configuration binds to `family` as closely as the name itself: how
    // it declares a font with the same metrics.
    std::optional<std::string> CompatibleFamily(std::string_view family) const;

private:
    FontCatalog();

    // Visits the families that the configuration puts in the place of `family`, in its order, each with
    // whether it is bound as strongly as the name, until `visit` returns true.
    void ForEachSubstitute(std::string_view family,
                           const std::function<bool(const std::string&, bool)>& visit) const;
    bool IsInstalled(std::string_view family) const { return !Faces(family).empty(); }

    std::vector<InstalledFont> fFonts;  // by family
    std::vector<std::string> fFamilies;
    std::unordered_map<uint32, const InstalledFont*> fFontsByID;
    InstalledFont fLastResort;
    // Each asked of the configuration when first needed.
    static constexpr size_t kSystemFontCount = 3;
    mutable std::array<std::once_flag, kSystemFontCount> fSystemFontsFound;
    mutable std::array<const InstalledFont*, kSystemFontCount> fSystemFonts = {};
    static constexpr std::array<std::string_view, 5> kGenerics = {"serif", "sans-serif", "monospace",
                                                                  "cursive", "fantasy"};
    mutable std::array<std::once_flag, kGenerics.size()> fGenericFamiliesFound;
    mutable std::array<std::optional<std::string>, kGenerics.size()> fGenericFamilies;
    mutable std::mutex fCompatibleLock;
    mutable std::map<std::string, std::optional<std::string>, std::less<>> fCompatibleFamilies;
};
