#include "platform/support/Bytes.h"
#include "tests/support/Sandbox.h"

#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EnterSandbox();
    return 0;
}

#if !VESK_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const uint8* data, size_t size);

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    for (const char* path : std::span(argv, argc).subspan(1)) {
        std::fprintf(stderr, "Running %s\n", path);
        const std::string contents = ReadFile(path);
        // An allocation of the exact size, so that the sanitizers see a read just past the input.
        const ByteBuffer input(contents.begin(), contents.end());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    return 0;
}

#endif
