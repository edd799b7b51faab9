/*
 * Appends records to one growing buffer, turns UTF-8 text into code page bytes on the way, and
 * hands the buffer to the stream in pieces. Writes claim their bytes through Room, which calls
 * Grow when the buffer is short. Flush may run only between records, once EndRecord has set the
 * length, and so may Patch and Error, which call it.
 */
#include "excel/biff/BiffWriter.h"

#include "excel/biff/Text.h"
#include "platform/support/Unicode.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

bool IsASCII(std::string_view text)
{
    // Eight bytes at a time, since every label is tried.
    constexpr uint64 kHighBits = 0x8080808080808080;
    // Stops at the first byte that fills no whole word: 20 bytes are two words, then four bytes
    // tested singly.
    size_t at = 0;
    for (uint64 word = 0; at + sizeof(word) <= text.size(); at += sizeof(word)) {
        std::memcpy(&word, text.data() + at, sizeof(word));
        if (word & kHighBits)
            return false;
    }
    return std::all_of(text.begin() + at, text.end(), [](char c) { return uint8(c) < 0x80; });
}

}  // namespace

TBiffWriter& TBiffWriter::WriteBytes(ByteSpan bytes)
{
    // An empty span may hold a null pointer, which memcpy must not get even for no bytes.
    if (!bytes.empty())
        std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    return *this;
}

TBiffWriter& TBiffWriter::WriteByteCountedText(std::string_view text)
{
    // The cut comes after the conversion, so it counts code page bytes and the length fits its one
    // byte. The view may point into fConverted, so it must be used before the next conversion.
    const std::string_view bytes = InCodePage(text).substr(0, kBiff5TextLimit);
    return WriteChar(bytes.size()).WriteBytes(AsBytes(bytes));
}

TBiffWriter& TBiffWriter::WriteShortCountedText(std::string_view text, size_t limit)
{
    const std::string_view bytes = InCodePage(text).substr(0, limit);
    return WriteShort(bytes.size()).WriteBytes(AsBytes(bytes));
}

// The same as ConvertText, character by character: ASCII is the same in the code page, and most texts are
// nothing else; each other character is converted once. Text that is not UTF-8 is converted whole.
std::string_view TBiffWriter::InCodePage(std::string_view text)
{
    if (IsASCII(text))
        return text;
    fConverted.clear();
    for (std::string_view rest = text; !rest.empty();) {
        const size_t plain =
            std::ranges::find_if(rest, [](char c) { return uint8(c) >= 0x80; }) - rest.begin();
        fConverted += rest.substr(0, plain);
        rest.remove_prefix(plain);
        if (rest.empty())
            break;
        // Keeps the text from before TakeUTF8 moves `rest` on; the difference of the two sizes is
        // the character's length in bytes.
        const std::string_view character = rest;
        const std::optional<char32_t> code = TakeUTF8(rest);
        if (!code)
            return fConverted = ConvertText(text);
        const auto [entry, added] = fCharacterBytes.try_emplace(*code);
        if (added)
            entry->second = ConvertText(character.substr(0, character.size() - rest.size()));
        fConverted += entry->second;
    }
    return fConverted;
}

void TBiffWriter::WriteRecord(RecordID id, std::initializer_list<int32> values)
{
    BeginRecord(id).WriteShorts(values).EndRecord();
}

void TBiffWriter::WriteBOF(uint16 substream)
{
    constexpr uint16 kBuild = 0x0BBC;
    constexpr uint16 kYear = 0x07CA;
    WriteRecord(kBOFRecord, {kBiff5, substream, kBuild, kYear});
}

void TBiffWriter::Patch(int32 position, std::span<const int32> values)
{
    // Puts the value to be patched into the stream, and makes Position() the stream's own offset,
    // to which the last line returns so that later records are appended.
    Flush();
    const int32 end = Position();
    if (values.empty() || !fStream.SetStreamPos(position))
        return;
    for (const int32 value : values)
        fStream.WriteLong(value);
    fStream.SetStreamPos(end);
}

void TBiffWriter::Flush()
{
    ASSERT(fRecordStart == fSize);
    if (fSize > 0)
        fStream.WriteBytes(ByteSpan(fPending).first(fSize));
    fSize = fRecordStart = 0;
}

void TBiffWriter::Grow(size_t count)
{
    // Room for a whole buffer and the largest record after it, so that this is seldom needed.
    constexpr size_t kCapacity = kPendingLimit + kRecordHeaderSize + kBiff5RecordLimit;
    // The capacity is 65536 + 4 + 2080 = 67620 bytes. EndRecord flushes from 65536 on, so a record
    // begins at 65535 at the latest and ends by 67619.
    fPending.resize(std::max({kCapacity, 2 * fPending.size(), fSize + count}));
}

status_t TBiffWriter::Error()
{
    Flush();
    return fStream.Error();
}

uint16 ToField(double measure)
{
    // NaN fails the comparison and gives 0, like negative measures; 12.9 gives 12 and 70000 gives
    // 65535. Converting a double that is out of range would be undefined.
    return measure > 0 ? uint16(std::min<double>(measure, std::numeric_limits<uint16>::max())) : 0;
}
