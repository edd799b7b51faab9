/*
 * Decodes the input as a picture in memory, ignoring the result.
 */
#include "platform/translation/TranslationUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8* data, size_t size)
{
    BMemoryIO picture({data, size});
    BTranslationUtils::GetBitmap(&picture);
    return 0;
}
