#include "tests/support/Translation.h"

#include <cstdlib>

// Whatever imports must also export, and what that writes must import again.
extern "C" int LLVMFuzzerTestOneInput(const uint8* data, size_t size)
{
    const Translated stream = Convert(&Translate, 'RTF ', AsText({data, size}), 'WORD');
    if (stream.status != B_OK)
        return 0;
    const Translated rtf = Convert(&Translate, 'WORD', stream.output, 'RTF ');
    if (rtf.status != B_OK || Convert(&Translate, 'RTF ', rtf.output, 'WORD').status != B_OK)
        std::abort();
    return 0;
}
