#pragma once

#include "platform/support/Errors.h"

#include <string>
#include <string_view>

struct InstalledFont;

// A set of Unicode blocks, one bit each. The kana are the only one that fonts are examined for.
struct unicode_block {
    uint64 first = 0;
    uint64 second = 0;

    constexpr bool Includes(const unicode_block& other) const
    {
        return (first & other.first) == other.first && (second & other.second) == other.second;
    }
};

constexpr unicode_block B_KANA_BLOCK = {0, uint64(1) << 50};

struct font_height {
    float ascent = 0;
    float descent = 0;
    float leading = 0;
};

// An installed font at a size in pixels. A new one is the plain font. The installed fonts are listed once,
// when they are first needed; any thread may use them.
class BFont {
public:
    enum class System : uint8 { kPlain, kBold, kFixed };

    constexpr BFont() = default;
    constexpr explicit BFont(System which) : fSystem(which) {}

    // A style that the family lacks, the empty one included, gives its regular face. If the family is not
    // installed, the font keeps its own family and B_NAME_NOT_FOUND is returned.
    status_t SetFamilyAndStyle(std::string_view family, std::string_view style);
    // B_NAME_NOT_FOUND, and no change, if no installed font has the id.
    status_t SetFamilyAndStyle(uint32 id);
    // Either pointer may be null.
    void GetFamilyAndStyle(std::string* family, std::string* style) const;
    // The font's id: a hash of family and style, so it means the same in every process.
    uint32 FamilyAndStyle() const;

    void SetSize(float size) { fSize = size; }
    float Size() const { return fSize; }

    unicode_block Blocks() const;
    float StringWidth(std::string_view text) const;
    void GetHeight(font_height* height) const;

    // For the rest of the platform layer.
    const InstalledFont& Installed() const;

private:
    static constexpr float kSystemFontSize = 10;

    const InstalledFont* fInstalled = nullptr;  // null: the system font fSystem, which is looked up late
    float fSize = kSystemFontSize;
    System fSystem = System::kPlain;
};

extern const BFont* const be_plain_font;
extern const BFont* const be_bold_font;
extern const BFont* const be_fixed_font;

// Families are listed by name, and a family's styles start with its regular face. An index out of range or an
// unknown family gives B_BAD_INDEX.
int32 count_font_families();
status_t get_font_family(int32 index, std::string* family);
int32 count_font_styles(std::string_view family);
status_t get_font_style(std::string_view family, int32 index, std::string* style);

// The installed family that the user's font configuration gives for a generic family: "serif", "sans-serif",
// "monospace", "cursive" or "fantasy". B_NAME_NOT_FOUND when it names none that is installed.
status_t get_generic_font_family(std::string_view generic, std::string* family);
// The first installed family that the font configuration declares to have the metrics of `family`, so that
// it can stand in for a font that is not installed. B_NAME_NOT_FOUND when it declares none.
status_t get_compatible_font_family(std::string_view family, std::string* compatible);
