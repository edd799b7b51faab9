#include "tests/support/Translation.h"

#include <cstdlib>

// No text or style of a stream may lead to RTF that the reader refuses.
extern "C" int LLVMFuzzerTestOneInput(const uint8* data, size_t size)
{
    const Translated rtf = Convert(&Translate, 'WORD', AsText({data, size}), 'RTF ');
    if (rtf.status == B_OK && Convert(&Translate, 'RTF ', rtf.output, 'WORD').status != B_OK)
        std::abort();
    return 0;
}
