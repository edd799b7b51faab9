/*
 * Hands the input to the exporter as a native spreadsheet stream; one that it refuses ends the run
 * quietly.
 */
#include "tests/support/Translation.h"

// Whatever is exported must import again.
extern "C" int LLVMFuzzerTestOneInput(const uint8* data, size_t size)
{
    const Translated workbook = Convert(Translate, 'SPRD', AsText({data, size}), 'XLS5');
    if (workbook.status == B_OK && Convert(Translate, 'XLS5', workbook.output, 'SPRD').status != B_OK)
        std::abort();
    return 0;
}
