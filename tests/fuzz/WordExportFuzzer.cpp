#include "tests/support/Translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8* data, size_t size)
{
    // Whatever is exported must be a file that imports again.
    const Translated file = Convert(Translate, 'WORD', AsText({data, size}), 'MSWD');
    if (file.status == B_OK && Convert(Translate, 'MSWD', file.output, 'WORD').status != B_OK)
        std::abort();
    return 0;
}
