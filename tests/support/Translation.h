#pragma once

#include "platform/translation/TranslatorRoster.h"

#include <string>
#include <string_view>

// A stream in memory that, unlike BMallocIO, lends no bytes to the transfers of BPositionIO, so that each one
// passes through ReadAt() and WriteAt(), where a test may change what they do.
class MemoryThroughCalls : public BPositionIO {
public:
    int64 ReadAt(int64 position, void* buffer, size_t size) override
    {
        return fMemory.ReadAt(position, buffer, size);
    }
    int64 WriteAt(int64 position, const void* buffer, size_t size) override
    {
        return fMemory.WriteAt(position, buffer, size);
    }
    int64 Size() const override { return fMemory.Size(); }
    status_t SetSize(int64 size) override { return fMemory.SetSize(size); }

    ByteSpan Buffer() const { return fMemory.Buffer(); }

private:
    BMallocIO fMemory;
};

// The built add-on of that name, such as "TxtPorter". Throws if it is not there.
const BTranslator& AddOn(std::string_view name);

struct Translated {
    status_t status = B_ERROR;
    std::string output;
};

// One Translate call from memory to memory: through a loaded add-on, or through the Translate of one that is
// linked into the program, as fuzz targets and benchmarks have it.
Translated Convert(const BTranslator& addOn, uint32 inType, std::string_view input, uint32 outType,
                   BMessage* ioExtension = nullptr);
Translated Convert(decltype(&Translate) translate, uint32 inType, std::string_view input, uint32 outType,
                   BMessage* ioExtension = nullptr);

// Makes the Nth read of the input fail, and then the Nth change of the output, for every N that the
// conversion of `input` reaches, and expects a failure status each time.
void ExpectStreamFailuresAreReported(const BTranslator& addOn, uint32 inType, std::string_view input,
                                     uint32 outType);

// Converts on two threads at once, and expects what one thread alone gets.
void ExpectSameOnTwoThreads(const BTranslator& addOn, uint32 inType, std::string_view input, uint32 outType);

// The blocks of a native stream on one line, to compare with what a test expects:
//     .sht{kind=WORD main{kind=WORD text="Hello\n" col#=1}}
// Parsed without the kit. Numbers that spell four printable characters are shown as those, and bytes outside
// printable ASCII and UTF-8 as \xNN. Throws if the stream is malformed.
std::string DumpStream(std::string_view stream);
