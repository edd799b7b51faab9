/*
 * Recognises a picture by its first bytes, then hands it to a codec in a separately loaded
 * library. The pixel limit passed to the decoder depends on both the caller and the amount of
 * data. If the library or its function is not found, callers get a null bitmap or empty data.
 */
#include "platform/translation/TranslationUtils.h"

#include "platform/image/ImageDecoder.h"
#include "platform/storage/File.h"
#include "platform/support/Module.h"

#include <algorithm>
#include <array>

using namespace std::string_view_literals;

namespace {

// A few bytes of header can claim any size, so the size allowed grows with the bytes that are there.
constexpr int64 kPixelsAlwaysAllowed = int64(512) * 512;
constexpr int64 kMaxPixelsPerByte = 1024;
// Checked before the buffer is allocated; it also keeps the multiplication by kMaxPixelsPerByte
// far inside int64.
constexpr int64 kMaxBytes = 8 * BTranslationUtils::kMaxPixels;

// The sv suffix keeps the zero bytes inside the TIFF signatures, where a plain C string would end.
constexpr struct {
    std::string_view signature;
    const char* name;
} kFormats[] = {
    {"\x89PNG"sv, "png"},
    {"\xFF\xD8\xFF"sv, "jpeg"},
    {"II*\0"sv, "tiff"},
    {"MM\0*"sv, "tiff"},
};

const char* FormatOf(BPositionIO& stream)
{
    // GetBitmap later reads these same bytes from the current position, so they are only peeked at
    // here. Fewer than four bytes match no format.
    std::array<char, 4> head = {};
    if (stream.ReadAt(stream.Position(), head.data(), head.size()) != int64(head.size()))
        return nullptr;
    for (const auto& [signature, name] : kFormats) {
        if (std::string_view(head.data(), head.size()).starts_with(signature))
            return name;
    }
    return nullptr;
}

Module ImageModule()
{
    return Module(PlatformDirectory() + "/image.so");
}

}  // namespace

std::unique_ptr<BBitmap> BTranslationUtils::GetBitmap(BPositionIO* stream, int64 maxPixels)
{
    const char* format = FormatOf(*stream);
    const int64 size = stream->Size() - stream->Position();
    if (!format || size <= 0 || size > kMaxBytes)
        return nullptr;
    ByteBuffer bytes(size);
    if (stream->ReadExactly(bytes.data(), bytes.size()) != B_OK)
        return nullptr;

    // Looked up once, and a failed lookup is remembered too. The pointer is used after the
    // temporary Module is gone, so the library must stay loaded.
    static auto* const decode = ImageModule().Find<decltype(DecodeImage)>("DecodeImage");
    // 100 bytes would give 102400 pixels, so the floor of 262144 applies; 1000 bytes allow
    // 1024000.
    const int64 plausiblePixels = std::max(size * kMaxPixelsPerByte, kPixelsAlwaysAllowed);
    std::unique_ptr<BBitmap> bitmap;
    if (decode)
        decode(bytes, format, std::min(plausiblePixels, maxPixels), bitmap);
    return bitmap;
}

std::unique_ptr<BBitmap> BTranslationUtils::GetBitmap(const std::string& path)
{
    BFile file(path, B_READ_ONLY);
    return GetBitmap(&file);
}

ByteBuffer BTranslationUtils::ToJPEG(const BBitmap& bitmap)
{
    static auto* const encode = ImageModule().Find<decltype(EncodeJPEG)>("EncodeJPEG");
    ByteBuffer bytes;
    if (encode && bitmap.IsValid())
        encode(bitmap, bytes);
    return bytes;
}
