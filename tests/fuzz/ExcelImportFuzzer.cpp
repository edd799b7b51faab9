#include "compound/OLEFormat.h"
#include "tests/support/CompoundFiles.h"
#include "tests/support/Translation.h"

// An input is a compound file, or else the workbook stream of one: a mutation that moves the records
// of a stream leaves little of a file around them.
extern "C" int LLVMFuzzerTestOneInput(const uint8* data, size_t size)
{
    ByteBuffer file(data, data + size);
    if (!AsText(file).starts_with(kOLESignature))
        file = BuildCompoundFile({{"Workbook", file}});

    // Whatever is imported must export again, unless it is refused as too large.
    const Translated stream = Convert(Translate, 'XLS5', AsText(file), 'SPRD');
    if (stream.status == B_OK) {
        const status_t status = Convert(Translate, 'SPRD', stream.output, 'XLS5').status;
        if (status != B_OK && status != B_CANCELED)
            std::abort();
    }
    return 0;
}
