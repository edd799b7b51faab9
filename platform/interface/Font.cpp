/*
 * Answers questions about fonts from the font catalogue and the text measuring. A BFont either
 * points to an installed font or merely says which system font it stands for; Installed() settles
 * that at each use, and the methods that describe or measure the font go through it. The free
 * functions list and look up families without a BFont.
 */
#include "platform/interface/Font.h"

#include "platform/interface/FontCatalog.h"
#include "platform/interface/FontMetrics.h"

namespace {

// These are compile-time constants, so they can be used during static initialisation; the
// catalogue is first needed when one is asked about its font.
constexpr BFont kPlainFont(BFont::System::kPlain);
constexpr BFont kBoldFont(BFont::System::kBold);
constexpr BFont kFixedFont(BFont::System::kFixed);

}  // namespace

const BFont* const be_plain_font = &kPlainFont;
const BFont* const be_bold_font = &kBoldFont;
const BFont* const be_fixed_font = &kFixedFont;

const InstalledFont& BFont::Installed() const
{
    return fInstalled ? *fInstalled : FontCatalog::Get().SystemFont(fSystem);
}

status_t BFont::SetFamilyAndStyle(std::string_view family, std::string_view style)
{
    const FontCatalog& catalog = FontCatalog::Get();
    const InstalledFont* found = catalog.Find(family, style);
    // An unknown family still lets the style take effect within the present one: a regular serif
    // font asked for "Nowhere" and "Bold" becomes bold serif, though the result is
    // B_NAME_NOT_FOUND. Installed() is read before the assignment, so it still gives the old
    // family.
    fInstalled = found ? found : catalog.Find(Installed().family, style);
    return found ? B_OK : B_NAME_NOT_FOUND;
}

status_t BFont::SetFamilyAndStyle(uint32 id)
{
    const InstalledFont* found = FontCatalog::Get().Find(id);
    if (!found)
        return B_NAME_NOT_FOUND;
    fInstalled = found;
    return B_OK;
}

void BFont::GetFamilyAndStyle(std::string* family, std::string* style) const
{
    if (family)
        *family = Installed().family;
    if (style)
        *style = Installed().style;
}

uint32 BFont::FamilyAndStyle() const
{
    return Installed().id;
}

unicode_block BFont::Blocks() const
{
    return Installed().coversKana ? B_KANA_BLOCK : unicode_block();
}

float BFont::StringWidth(std::string_view text) const
{
    return MeasureText(Installed(), fSize, text);
}

void BFont::GetHeight(font_height* height) const
{
    *height = MeasureHeight(Installed(), fSize);
}

int32 count_font_families()
{
    return int32(FontCatalog::Get().Families().size());
}

status_t get_font_family(int32 index, std::string* family)
{
    const auto& families = FontCatalog::Get().Families();
    // The cast makes a negative index huge, so one comparison refuses both -1 and an index equal
    // to the count.
    if (size_t(index) >= families.size())
        return B_BAD_INDEX;
    *family = families[index];
    return B_OK;
}

int32 count_font_styles(std::string_view family)
{
    return int32(FontCatalog::Get().Faces(family).size());
}

status_t get_generic_font_family(std::string_view generic, std::string* family)
{
    const std::string* found = FontCatalog::Get().GenericFamily(generic);
    if (!found)
        return B_NAME_NOT_FOUND;
    *family = *found;
    return B_OK;
}

status_t get_compatible_font_family(std::string_view family, std::string* compatible)
{
    std::optional<std::string> found = FontCatalog::Get().CompatibleFamily(family);
    if (!found)
        return B_NAME_NOT_FOUND;
    *compatible = std::move(*found);
    return B_OK;
}

status_t get_font_style(std::string_view family, int32 index, std::string* style)
{
    const auto faces = FontCatalog::Get().Faces(family);
    // An unknown family has no faces, so even index 0 is refused.
    if (size_t(index) >= faces.size())
        return B_BAD_INDEX;
    *style = faces[index].style;
    return B_OK;
}
