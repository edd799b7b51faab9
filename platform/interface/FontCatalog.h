#pragma once

#include "platform/interface/Font.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class FontAnswerFile;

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

// What the configuration has been asked beyond its list of fonts; each is asked when first needed.
struct FontChoices {
    static constexpr size_t kSystemFontCount = 3;
    static constexpr std::array<std::string_view, 5> kGenerics = {"serif", "sans-serif", "monospace",
                                                                  "cursive", "fantasy"};

    // The family and style that it gives for each system font, which need not be installed.
    std::array<std::optional<std::pair<std::string, std::string>>, kSystemFontCount> systemFonts;
    // For each generic name, whether it has been asked, and the family if there is one.
    std::array<std::optional<std::optional<std::string>>, kGenerics.size()> genericFamilies;
    std::map<std::string, std::optional<std::string>, std::less<>> compatibleFamilies;
    // Whether the compatible family of the names that the configuration does not name has been asked, and
    // the family if there is one.
    std::optional<std::optional<std::string>> unnamedFamily;
};

// The scalable fonts that fontconfig knows, with what its configuration answers, as an earlier process kept
// them if nothing that they came from has changed. It never changes once made, and lives as long as the
// process.
class FontCatalog {
public:
    static const FontCatalog& Get();
    // FNV-1a. Streams store these ids, so the function must not change.
    static uint32 IDOf(std::string_view family, std::string_view style);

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
    // Keeps what the configuration has answered for later processes, when the process exits. Called with
    // fLock held, after the configuration has answered.
    void Keep() const;
    static void KeepAtExit();

    std::vector<InstalledFont> fFonts;  // by family
    std::vector<std::string> fFamilies;
    // Where each family's faces begin in fFonts, and then its end.
    std::vector<size_t> fFamilyStarts;
    using IdentifiedFont = std::pair<uint32, const InstalledFont*>;
    std::vector<IdentifiedFont> fFontsByID;  // by id
    InstalledFont fLastResort;
    mutable std::mutex fLock;  // for the rest
    mutable FontChoices fChoices;
    mutable std::array<const InstalledFont*, FontChoices::kSystemFontCount> fSystemFonts = {};
    mutable std::unique_ptr<FontAnswerFile> fAnswerFile;
    mutable bool fChanged = false;  // since the answers were read
};
