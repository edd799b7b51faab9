/*
 * Measures and draws text with FreeType, without kerning or shaping: each character becomes one
 * glyph, placed where the advances before it end. LayOut is the shared walk, so a measured text
 * and a rendered one have the same positions. It holds the lock of the one Faces object
 * throughout, including while its visitor runs, because drawing changes the size and glyph slot of
 * a shared face.
 */
#include "platform/fonts/FontLibrary.h"
#include "platform/support/Unicode.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

namespace {

// FreeType gives character sizes and outline positions in 64ths.
constexpr float kUnitsPerPixel = 64;
constexpr float kMaxImageWidth = 16384;  // wider than any screen

struct Glyph {
    FT_Face face;
    FT_UInt index;
};

// The open faces. FreeType lets one thread at a time use them, so callers hold `lock`.
class Faces {
public:
    static Faces& Get()
    {
        // Never destroyed, so the face pointers in both maps stay valid until the process ends.
        static auto* const faces = new Faces;
        return *faces;
    }

    // Null if the file cannot be read.
    FT_Face Open(const InstalledFont& font)
    {
        // A failure is kept as null too, so an unreadable file is tried only once.
        const auto [entry, isNew] = fByID.try_emplace(font.id, nullptr);
        if (isNew
            && (!fLibrary || FT_New_Face(fLibrary, font.path.c_str(), font.faceIndex, &entry->second) != 0))
            entry->second = nullptr;
        // Callers divide by units_per_EM, so a face that has none, as one of bitmaps only, counts
        // as unreadable.
        return entry->second && entry->second->units_per_EM != 0 ? entry->second : nullptr;
    }

    Glyph Find(FT_Face face, char32_t character)
    {
        if (const FT_UInt index = FT_Get_Char_Index(face, character))
            return {face, index};
        // Substitutes are kept by character alone, whichever font lacked it. Null records that no
        // family has it; glyph 0 of the font asked for, its missing-glyph shape, then stands in.
        const auto [entry, isNew] = fSubstitutes.try_emplace(character, nullptr);
        if (isNew)
            entry->second = FirstWith(character);
        return entry->second ? Glyph{entry->second, FT_Get_Char_Index(entry->second, character)}
                             : Glyph{face, 0};
    }

    std::mutex lock;

private:
    Faces() { FT_Init_FreeType(&fLibrary); }

    // Tries the first face of each family in catalog order. This may open many files, which is why
    // Find keeps the answer.
    FT_Face FirstWith(char32_t character)
    {
        const FontCatalog& catalog = FontCatalog::Get();
        for (const std::string& family : catalog.Families()) {
            if (FT_Face face = Open(catalog.Faces(family).front());
                face && FT_Get_Char_Index(face, character))
                return face;
        }
        return nullptr;
    }

    FT_Library fLibrary = nullptr;
    std::unordered_map<uint32, FT_Face> fByID;
    std::unordered_map<char32_t, FT_Face> fSubstitutes;
};

// Calls `visit` with each glyph and its distance from the start, and returns the width of them all.
template <typename Visit>
float LayOut(const InstalledFont& font, float size, std::string_view text, const Visit& visit)
{
    Faces& faces = Faces::Get();
    const std::lock_guard guard(faces.lock);
    FT_Face face = faces.Open(font);
    float x = 0;
    while (face && !text.empty()) {
        const Glyph glyph = faces.Find(face, TakeUTF8(text).value_or('?'));
        visit(glyph, x);
        FT_Fixed advance = 0;
        // Unscaled advances are in font units, so no size need be set on the face. An advance of
        // 1024 in a face of 2048 units gives 6 pixels at size 12. A substitute is scaled by its
        // own units.
        FT_Get_Advance(glyph.face, glyph.index, FT_LOAD_NO_SCALE, &advance);
        x += float(advance) * size / float(glyph.face->units_per_EM);
    }
    return x;
}

// Light hinting sharpens a glyph vertically only, so it keeps the width that was measured.
void AddGlyph(TextImage& image, Glyph glyph, float size, float x)
{
    // Set for every glyph, since the face may last have been used at another size.
    if (FT_Set_Char_Size(glyph.face, 0, FT_F26Dot6(size * kUnitsPerPixel), 0, 0) != 0
        || FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
        return;
    FT_GlyphSlot slot = glyph.face->glyph;
    // The outline takes the fraction of x and the bitmap's place the whole part: at x = 10.25 it
    // shifts by 16/64 and is drawn from column 10.
    FT_Outline_Translate(&slot->outline, FT_Pos((x - std::floor(x)) * kUnitsPerPixel), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return;

    const FT_Bitmap& bitmap = slot->bitmap;
    const int32 left = int32(x) + slot->bitmap_left - image.left;
    // FreeType counts bitmap_top upwards from the baseline, while image rows count downwards.
    const int32 top = -slot->bitmap_top - image.top;
    for (int32 row = std::max(0, -top); row < std::min<int32>(bitmap.rows, image.height - top); ++row) {
        for (int32 column = std::max(0, -left); column < std::min<int32>(bitmap.width, image.width - left);
             ++column) {
            uint8& pixel = image.coverage[(top + row) * image.width + left + column];
            // Overlapping glyphs add up, capped at full coverage.
            pixel = std::min(255, pixel + bitmap.buffer[row * bitmap.pitch + column]);
        }
    }
}

}  // namespace

float MeasureFontText(const InstalledFont& font, float size, std::string_view text)
{
    return LayOut(font, size, text, [](Glyph, float) {});
}

void MeasureFontHeight(const InstalledFont& font, float size, font_height& height)
{
    Faces& faces = Faces::Get();
    const std::lock_guard guard(faces.lock);
    FT_Face face = faces.Open(font);
    if (!face) {
        height = {};
        return;
    }
    const float scale = size / float(face->units_per_EM);
    height = {float(face->ascender) * scale, float(-face->descender) * scale,
              float(face->height - face->ascender + face->descender) * scale};
}

void RenderFontText(const InstalledFont& font, float size, std::string_view text, TextImage& image)
{
    // Accents and overhangs reach beyond the measured box, but not by half the size.
    const auto margin = int32(std::ceil(size / 2));
    const float width = std::min(MeasureFontText(font, size, text), kMaxImageWidth);
    // The baseline is at row 0 and the origin at column 0. For size 12 and width 50.4, the margin
    // is 6 and the image spans 62 columns from -6 and 24 rows from -18.
    image = {.left = -margin, .top = -3 * margin, .width = int32(width) + 2 * margin, .height = 4 * margin};
    image.coverage.resize(size_t(image.width) * image.height);
    // LayOut takes the lock itself, and the mutex is not recursive, so this function must not hold
    // it.
    LayOut(font, size, text, [&](Glyph glyph, float x) {
        if (x < width)
            AddGlyph(image, glyph, size, x);
    });
}
