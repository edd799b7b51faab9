/*
 * Runs translators on streams in memory, checks how they behave under failure and on two threads,
 * and prints native streams as text. The Convert overloads return the status together with
 * whatever was written, and the thread check compares such results. The failure check calls the
 * add-on directly, since it needs FailingIO on both sides. DumpStream walks the blocks with a
 * ByteCursor, which ShowValue advances past the data of each value.
 */
#include "tests/support/Translation.h"

#include "platform/support/Unicode.h"

#include <future>

#include <gtest/gtest.h>

namespace {

// A stream in memory on which one operation, counted from 0, fails.
class FailingIO : public MemoryThroughCalls {
public:
    FailingIO(std::string_view contents, int64 failAt) : fCountdown(failAt)
    {
        // Names the base class so that filling the stream does not count as an operation; a plain
        // WriteAt() would reach the override below.
        MemoryThroughCalls::WriteAt(0, contents.data(), contents.size());
    }

    // The failing operation takes the countdown from 0 to -1. With failAt 2, operations 0 and 1
    // succeed, the third fails, and this turns true.
    bool HasFailed() const { return fCountdown < 0; }

    int64 ReadAt(int64 position, void* buffer, size_t size) override
    {
        return fCountdown-- == 0 ? B_IO_ERROR : MemoryThroughCalls::ReadAt(position, buffer, size);
    }

    int64 WriteAt(int64 position, const void* buffer, size_t size) override
    {
        return fCountdown-- == 0 ? B_IO_ERROR : MemoryThroughCalls::WriteAt(position, buffer, size);
    }

    status_t SetSize(int64 size) override
    {
        return fCountdown-- == 0 ? B_IO_ERROR : MemoryThroughCalls::SetSize(size);
    }

private:
    // Reads, writes and resizes share this count, but Size() does not touch it. Once below zero it
    // never meets 0 again, so operations after the failed one work normally.
    int64 fCountdown;
};

// Reads the number from its highest byte down: 0x574F5244 shows as WORD. If one of the four bytes
// is not printable it is shown as a signed number, so 12 gives "12" and 0xFFFFFFFF gives "-1".
std::string ShowCode(uint32 code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += char(code >> shift);
    const bool printable = std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
    return printable ? text : std::to_string(int32(code));
}

std::string ShowReal(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

std::string ShowReals(ByteCursor& in, int count)
{
    std::string text = "(" + ShowReal(in.F32());
    while (--count > 0)
        text += "," + ShowReal(in.F32());
    return text + ")";
}

std::string ShowText(std::string_view bytes)
{
    std::string text = "\"";
    while (!bytes.empty()) {
        // Kept before TakeUTF8 shortens `bytes`, for the branches that show the byte itself. It is
        // unsigned so that 0xE9 prints as \xE9 without sign extension.
        const uint8 lead = bytes.front();
        const std::optional<char32_t> character = TakeUTF8(bytes);
        if (character && *character >= ' ') {
            AppendUTF8(text, *character);
        } else if (lead == '\n' || lead == '\t') {
            text += lead == '\n' ? "\\n" : "\\t";
        } else {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\x%02X", lead);
            text += escape;
        }
    }
    return text + "\"";
}

std::string ShowValue(uint32 kind, ByteCursor& in)
{
    // The fixed kinds return from the switch. BYTE and SHRT take up four bytes in the stream just
    // as LONG does. Any other kind is read as a size followed by that many bytes.
    switch (kind) {
    case 'BOOL': return in.I32() != 0 ? "true" : "false";
    case 'BYTE':
    case 'SHRT':
    case 'LONG': return ShowCode(in.U32());
    case 'LLNG': return std::to_string(in.I64());
    case 'FLOT': return ShowReal(in.F32());
    case 'DBLE': return ShowReal(in.F64());
    case 'BPNT': return ShowReals(in, 2);
    case 'RECT': return ShowReals(in, 4);
    default: break;
    }
    const uint32 size = in.U32();
    std::string_view bytes = AsText(in.Bytes(size));
    // Values are padded to a multiple of four: a size of 5 is followed by 3 bytes to skip, a size
    // of 8 by none.
    in.Skip(-size & 3);
    // The terminator counts in the size of a CSTR but is not shown. A RAWT keeps a final zero
    // byte, which appears as \x00.
    if (kind == 'CSTR' && bytes.ends_with('\0'))
        bytes.remove_suffix(1);
    return ShowText(bytes);
}

}  // namespace

const BTranslator& AddOn(std::string_view name)
{
    for (const BTranslator& translator : BTranslatorRoster::Default().Translators()) {
        if (translator.Name() == name)
            return translator;
    }
    throw std::runtime_error("no add-on " + std::string(name));
}

Translated Convert(const BTranslator& addOn, uint32 inType, std::string_view input, uint32 outType,
                   BMessage* ioExtension)
{
    BMemoryIO source(AsBytes(input));
    BMallocIO destination;
    const status_t status = addOn.Translate(source, {inType}, ioExtension, outType, destination);
    // The output is returned on failure too, so a test can see what was written before it.
    return {status, std::string(AsText(destination.Buffer()))};
}

Translated Convert(decltype(&Translate) translate, uint32 inType, std::string_view input, uint32 outType,
                   BMessage* ioExtension)
{
    BMemoryIO source(AsBytes(input));
    BMallocIO destination;
    const translator_info info = {inType};
    const status_t status = translate(&source, &info, ioExtension, outType, &destination);
    return {status, std::string(AsText(destination.Buffer()))};
}

void ExpectStreamFailuresAreReported(const BTranslator& addOn, uint32 inType, std::string_view input,
                                     uint32 outType)
{
    for (const bool sourceFails : {true, false}) {
        // Has no upper bound, since the number of operations is not known beforehand. A conversion
        // with five reads fails for n from 0 to 4 and ends the loop at 5. The other stream counts
        // down from INT64_MAX and so does not fail.
        for (int64 n = 0;; n++) {
            FailingIO source(input, sourceFails ? n : INT64_MAX);
            FailingIO destination("", sourceFails ? INT64_MAX : n);
            const status_t status = addOn.Translate(source, {inType}, nullptr, outType, destination);
            // The conversion finished before reaching operation n, so it must succeed. An n of 0
            // here would mean that the stream was not used at all and nothing had been tested.
            if (!source.HasFailed() && !destination.HasFailed()) {
                EXPECT_EQ(status, B_OK);
                EXPECT_GT(n, 0);
                break;
            }
            ASSERT_NE(status, B_OK) << "after operation " << n << " on the "
                                    << (sourceFails ? "input" : "output");
        }
    }
}

void ExpectSameOnTwoThreads(const BTranslator& addOn, uint32 inType, std::string_view input, uint32 outType)
{
    const auto convertOften = [&] {
        std::vector<Translated> results(20);
        for (Translated& result : results)
            result = Convert(addOn, inType, input, outType);
        return results;
    };
    // The threads go first, so that they also race for whatever is set up on first use.
    auto first = std::async(std::launch::async, convertOften);
    auto second = std::async(std::launch::async, convertOften);
    // get() waits for its thread and rethrows what it threw, so both are done before the
    // comparison run starts.
    const std::vector<Translated> results[] = {first.get(), second.get()};

    const Translated alone = Convert(addOn, inType, input, outType);
    ASSERT_EQ(alone.status, B_OK);
    for (const std::vector<Translated>& ofThread : results) {
        for (const Translated& result : ofThread)
            ASSERT_TRUE(result.status == B_OK && result.output == alone.output);
    }
}

std::string DumpStream(std::string_view stream)
{
    // "Block Stream" is 12 bytes, and four numbers of 4 bytes follow it. The header is skipped
    // here; its opening text is checked at the end.
    constexpr size_t kHeaderSize = 28;
    ByteCursor in(AsBytes(stream), kHeaderSize);
    std::vector<uint32> open;
    std::string text;
    while (!in.AtEnd()) {
        const uint32 id = in.U32();
        const uint32 kind = in.U32();
        if (kind == 'CHK-') {
            // An end block must name the innermost open chunk, which makes overlapping chunks an
            // error.
            if (open.empty() || open.back() != id)
                throw std::runtime_error("a chunk ends out of turn after " + text);
            open.pop_back();
            text += '}';
            continue;
        }
        // Separates neighbours but puts nothing at the start or after an opening brace, giving
        // "a{b=1 c=2}" in shape.
        if (!text.empty() && !text.ends_with('{'))
            text += ' ';
        text += ShowCode(id);
        text += kind == 'CHK+' ? "{" : "=" + ShowValue(kind, in);
        if (kind == 'CHK+')
            open.push_back(id);
    }
    // Reading past the end and chunks left open show only once the blocks are through. The message
    // carries the text so far, to tell where the stream went wrong.
    if (!stream.starts_with("Block Stream") || in.Failed() || !open.empty())
        throw std::runtime_error("not a whole native stream: " + text);
    return text;
}
