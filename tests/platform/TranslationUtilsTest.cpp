/*
 * Decodes small image fixtures with BTranslationUtils::GetBitmap, from a path or from a BMemoryIO,
 * and checks bounds and corner pixels against known colours. One set of expected colours serves
 * PNG, JPEG and TIFF, because IsClose tolerates small differences. The second test expects a null
 * bitmap for input that cannot or must not be decoded.
 */
#include "platform/translation/TranslationUtils.h"

#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

namespace {

std::string Picture(std::string_view name)
{
    return SourcePath("tests/fixtures/images") / name;
}

std::vector<int> RedGreenBlueAt(const BBitmap& bitmap, int x, int y)
{
    // Rows lie BytesPerRow() apart, and a pixel stores blue, green, red in that order, hence the
    // reversed indices.
    const ByteSpan pixel = bitmap.Bits().subspan(y * bitmap.BytesPerRow() + x * BBitmap::kBytesPerPixel);
    return {pixel[2], pixel[1], pixel[0]};
}

MATCHER(IsClose, "")
{
    return std::abs(std::get<0>(arg) - std::get<1>(arg)) <= 2;
}

TEST(TranslationUtils, DecodesEachFormatWithoutAnX11Library)
{
    for (const char* name : {"halves.png", "halves.jpg", "halves.tif"}) {
        const std::unique_ptr<BBitmap> bitmap = BTranslationUtils::GetBitmap(Picture(name));
        ASSERT_TRUE(bitmap) << name;
        EXPECT_EQ(bitmap->Bounds(), BRect(0, 0, 31, 15)) << name;
        EXPECT_THAT(RedGreenBlueAt(*bitmap, 0, 0), testing::Pointwise(IsClose(), {200, 40, 16})) << name;
        EXPECT_THAT(RedGreenBlueAt(*bitmap, 31, 15), testing::Pointwise(IsClose(), {16, 64, 224})) << name;
    }
    const std::unique_ptr<BBitmap> translucent = BTranslationUtils::GetBitmap(Picture("translucent.png"));
    ASSERT_TRUE(translucent);
    EXPECT_THAT(RedGreenBlueAt(*translucent, 1, 0), testing::Pointwise(IsClose(), {100, 50, 0}));

    // Read after the decoding above, so that a library loaded on demand by a decoder would be
    // listed too.
    EXPECT_THAT(ReadFile("/proc/self/maps"), testing::Not(testing::ContainsRegex("libxcb|libX11")));
}

TEST(TranslationUtils, RefusesWhatIsMissingBrokenOrAbsurdlyLarge)
{
    for (const char* name : {"missing.png", "bomb.png", "bomb.tif"})
        EXPECT_FALSE(BTranslationUtils::GetBitmap(Picture(name))) << name;

    for (const char* name : {"halves.png", "halves.jpg", "halves.tif"}) {
        const std::string bytes = ReadFile(Picture(name));
        BMemoryIO whole(AsBytes(bytes));
        // The images hold 32 × 16 = 512 pixels, so a limit of 511 is one too small.
        EXPECT_FALSE(BTranslationUtils::GetBitmap(&whole, 32 * 16 - 1)) << name;
        for (const size_t length : {0, 3, 4, 40}) {
            BMemoryIO start(AsBytes(std::string_view(bytes).substr(0, length)));
            EXPECT_FALSE(BTranslationUtils::GetBitmap(&start)) << name << " cut at " << length;
        }
    }
}

}  // namespace
