/*
 * Imports one fixed text as plain and as comma-separated text, and aborts if the attribute makes
 * either import fail.
 */
#include "platform/storage/File.h"
#include "platform/translation/TranslatorAddOn.h"
#include "tests/support/Sandbox.h"

// The input is the "styles" attribute of a small text file.
extern "C" int LLVMFuzzerTestOneInput(const uint8* data, size_t size)
{
    static const TempDirectory directory;
    BFile file(directory / "in", B_READ_WRITE | B_CREATE_FILE);
    // The byte order mark, the two-byte character and CR LF make offsets into the file differ from
    // offsets into its characters.
    if (file.WriteExactly(AsBytes("\xEF\xBB\xBFone,tw\xC3\xB6\r\nthree\r")) != B_OK)
        std::abort();
    file.WriteAttr("styles", B_RAW_TYPE, {data, size});

    for (const uint32 type : {'TEXT', 'COMA'}) {
        const translator_info info = {type};
        BMallocIO stream;
        if (Translate(&file, &info, nullptr, 0, &stream) != B_OK)
            std::abort();
    }
    return 0;
}
