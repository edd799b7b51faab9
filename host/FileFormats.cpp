#include "host/FileFormats.h"

#include <algorithm>
#include <cctype>

const FileFormat* FormatNamed(std::string_view name)
{
    const auto sameLetter = [](uchar given, uchar known) { return std::tolower(given) == known; };
    for (const FileFormat& format : kFileFormats) {
        if (std::equal(name.begin(), name.end(), format.name.begin(), format.name.end(), sameLetter))
            return &format;
    }
    return nullptr;
}

const FileFormat* FormatOfPath(std::string_view path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? nullptr : FormatNamed(path.substr(dot + 1));
}

const FileFormat* FormatOfType(uint32 type)
{
    for (const FileFormat& format : kFileFormats) {
        if (format.type == type)
            return &format;
    }
    return nullptr;
}
