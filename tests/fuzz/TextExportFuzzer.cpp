#include "platform/storage/File.h"
#include "platform/translation/TranslatorAddOn.h"
#include "tests/support/Sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8* data, size_t size)
{
    // Styles and runs are looked at only on the way to a file.
    static const TempDirectory directory;
    BFile output(directory / "out", B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
    BMemoryIO source({data, size});
    const translator_info info = {'WORD'};
    Translate(&source, &info, nullptr, 'COMA', &output);
    return 0;
}
