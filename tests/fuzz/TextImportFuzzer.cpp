#include "platform/app/Message.h"
#include "tests/support/Translation.h"

// The first two bytes choose the kind of text and the character set.
extern "C" int LLVMFuzzerTestOneInput(const uint8* data, size_t size)
{
    constexpr uint32 kTypes[] = {'TEXT', 'TABT', 'COMA'};
    ByteCursor in({data, size});
    const uint32 type = kTypes[in.U8() % std::size(kTypes)];
    BMessage settings;
    settings.AddInt32("conversion", in.U8() % 25 - 3);
    const ByteSpan text = in.Bytes(in.Remaining());

    BMemoryIO source(text);
    translator_info info;
    Identify(&source, nullptr, &settings, &info, 0);

    // Whatever is imported must export again.
    const Translated stream = Convert(Translate, type, AsText(text), 0, &settings);
    if (stream.status == B_OK && Convert(Translate, 'WORD', stream.output, type, &settings).status != B_OK)
        std::abort();
    return 0;
}
