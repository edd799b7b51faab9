#include "tests/support/Translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8* data, size_t size)
{
    BMemoryIO source({data, size});
    translator_info info;
    if (Identify(&source, nullptr, nullptr, &info, 'WORD') != B_OK)
        return 0;

    // B_ERROR would be an exception that the add-on has caught. Whatever is imported must export again.
    const Translated stream = Convert(Translate, 'MSWD', AsText({data, size}), 'WORD');
    if (stream.status == B_ERROR
        || (stream.status == B_OK && Convert(Translate, 'WORD', stream.output, 'MSWD').status != B_OK))
        std::abort();
    return 0;
}
