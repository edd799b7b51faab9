#include "platform/interface/FontMetrics.h"

#include "platform/interface/FontCatalog.h"
#include "platform/support/Unicode.h"

#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace {

// The open faces. FreeType lets one thread at a time use them.
struct Faces {
    std::mutex lock;
    FT_Library library = nullptr;
    std::unordered_map<uint32, FT_Face> byID;
};

template <typename Measure>
void WithFace(const InstalledFont& font, float size, Measure measure)
{
    static auto* const faces = new Faces;
    const std::lock_guard guard(faces->lock);
    if (!faces->library && FT_Init_FreeType(&faces->library) != 0)
        return;
    const auto [entry, isNew] = faces->byID.try_emplace(font.id, nullptr);
    if (isNew && FT_New_Face(faces->library, font.path.c_str(), font.faceIndex, &entry->second) != 0)
        entry->second = nullptr;
    if (FT_Face face = entry->second; face && face->units_per_EM != 0)
        measure(face, size / float(face->units_per_EM));
}

}  // namespace

float MeasureText(const InstalledFont& font, float size, std::string_view text)
{
    float width = 0;
    WithFace(font, size, [&](FT_Face face, float scale) {
        while (!text.empty()) {
            FT_Fixed advance = 0;
            FT_Get_Advance(face, FT_Get_Char_Index(face, TakeUTF8(text).value_or('?')), FT_LOAD_NO_SCALE,
                           &advance);
            width += float(advance) * scale;
        }
    });
    return width;
}

font_height MeasureHeight(const InstalledFont& font, float size)
{
    font_height height;
    WithFace(font, size, [&](FT_Face face, float scale) {
        height.ascent = float(face->ascender) * scale;
        height.descent = float(-face->descender) * scale;
        height.leading = float(face->height) * scale - height.ascent - height.descent;
    });
    return height;
}
