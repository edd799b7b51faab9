#include "excel/biff/BiffReader.h"

#include "excel/biff/Text.h"
#include "kit/font/UTF8.h"
#include "platform/support/Diagnostics.h"
#include "platform/support/Unicode.h"

#include <algorithm>
#include <bit>

namespace {

// 8-bit characters of a string are the first 256 code points, which UTF-8 gives one or two bytes.
std::string DecodeLatin1(std::string_view characters)
{
    const auto high = size_t(std::ranges::count_if(characters, [](char c) { return uint8(c) >= 0x80; }));
    if (high == 0)
        return std::string(characters);
    std::string text;
    text.reserve(characters.size() + high);
    for (const char c : characters)
        AppendUTF8(text, uint8(c));
    return text;
}

bool IsContinueRecord(uint16 id)
{
    return id < kFirstNewerRecord && uint8(id) == kContinueRecord;
}

// Whether bytes can be the head of a record: not zeros, no id that no version of the format has, no end of a
// substream with a body and no body longer than any. Others are what damage left, or a read gone astray.
bool CanBeRecord(uint16 id, size_t bodySize)
{
    constexpr uint16 kEndOfSheetRecords = 0x0900;
    constexpr uint16 kFirstChartRecord = 0x1000;
    constexpr uint16 kEndOfChartRecords = 0x1100;
    constexpr size_t kLargestBody = 8224;

    if (id == kEOFRecord)
        return bodySize == 0;
    const bool known = (id != 0 || bodySize != 0)
                       && (id < kEndOfSheetRecords || (id >= kFirstChartRecord && id < kEndOfChartRecords));
    return known && bodySize <= kLargestBody;
}

void DebugMessage(const char* message)
{
    if (_rtDebugFlag)
        debugger(message);
}

// No text of a formula holds one.
bool IsControl(char c)
{
    constexpr char kDelete = 0x7F;
    return uint8(c) < uint8(' ') || c == kDelete;
}

}  // namespace

TBiffReader::TBiffReader(BPositionIO& input) : fFile(&input)
{
    if (const auto index = fFile.FindEntry({"Book", "Workbook"}, TOLEReader::Fallback::kDirectoryOrder))
        fStream = fFile.GetEntryReader(*index);
    fStatus = fFile.Error();
    if (!fStream) {
        TRACE("Unable to find Book or Workbook entry\n");
        return;
    }

    ByteCursor first(fStream->Bytes());
    if (first.U16() != kBOFRecord) {
        TRACE("Couldn't find BOF record at start of stream.\n");
        return;
    }
    first.Skip(sizeof(uint16));  // the length
    fVersion = first.I16();
    fData = fStream->Bytes();
}

bool TBiffReader::NextRecord()
{
    fRecordID = kEOFRecord;
    fRecordSize = 0;
    fCursor = {};
    if (fData.empty() || fStatus != B_OK)
        return false;

    ByteCursor in(fData, fNextStart);
    const uint16 id = in.U16();
    const ByteSpan body = in.Bytes(in.U16());
    if (in.Failed()) {
        fStatus = B_ERROR;
        return false;
    }
    // Such a record is read all the same, as other readers do: damage may have changed no more than its head.
    fDamaged |= !CanBeRecord(id, body.size());

    fRecordID = id;
    fRecordSize = int32(body.size()) + kRecordHeaderSize;
    fCursor = ByteCursor(body);
    fNextStart += fRecordSize;
    return id != kEOFRecord;
}

int64 TBiffReader::GetFilePos()
{
    return fStream && fStream->SetStreamPos(GetStreamPos()) ? fStream->GetFilePos() : 0;
}

void TBiffReader::SetStreamPos(int32 recordStart)
{
    fNextStart = recordStart;
    fCursor = {};
}

bool TBiffReader::BeginsSubstream(int32 offset) const
{
    ByteCursor in(fData, offset);
    const uint16 id = in.U16();
    const size_t size = in.U16();
    return !in.Failed() && id == kBOFRecord && CanBeRecord(id, size) && in.Remaining() >= size;
}

bool TBiffReader::NextContinueRecord()
{
    return IsContinueRecord(NextRecordID()) && NextRecord();
}

bool TBiffReader::EnterContinuation(int32 count)
{
    while (fCursor.AtEnd()) {
        if (!NextContinueRecord()) {
            DebugMessage("Reading past end of record stream. No CONTINUE record found!\n");
            return false;
        }
    }
    if (BytesLeft() < count)
        DebugMessage("CheckContinue: some bytes left in record still but not enough.\n");
    return BytesLeft() >= count;
}

void TBiffReader::Skip(uint64 count)
{
    while (count > 0 && CheckContinue(1))
        count -= fCursor.BytesUpTo(count).size();
}

ByteSpan TBiffReader::ReadBytes(int32 count)
{
    if (count > BytesLeft())
        TRACE("Trying to read past record end.\n");
    return fCursor.BytesUpTo(count);
}

ByteBuffer TBiffReader::ReadVariableData()
{
    ByteWriter data;
    do {
        data.Bytes(ReadBytes(BytesLeft()));
    } while (NextRecordID() == kContinueRecord && NextRecord());
    return data.Take();
}

bool TBiffReader::ContinueString()
{
    if (NextContinueRecord())
        return true;
    DebugMessage("ReadString past end of record stream and no CONTINUE record found!\n");
    return false;
}

std::string TBiffReader::ReadString(int32 count, int32 conversion)
{
    fCharacters = AsText(fCursor.BytesUpTo(count));
    while (std::ssize(fCharacters) < count && ContinueString()) {
        if (IsBiff8())
            fCursor.Skip(1);  // the option byte
        fCharacters += AsText(fCursor.BytesUpTo(count - fCharacters.size()));
    }
    return DecodeText(conversion, fCharacters);
}

std::string TBiffReader::ReadUnicodeString(int32 count)
{
    uint8 options = ReadChar();
    const uint16 runs = options & kStringHasRuns ? ReadShort() : 0;
    const uint32 phoneticSize = options & kStringHasPhonetics ? ReadLong() : 0;

    // Each piece has its own width, and may end between the halves of a surrogate pair. So the
    // pieces are brought to 16 bits and converted as one, once one of them is wide; until then they are
    // kept as they are, and most strings have only 8-bit pieces.
    fCharacters.clear();
    bool wide = false;
    for (size_t missing = count;;) {
        const size_t width = options & kStringIsWide ? 2 : 1;
        const size_t here = std::min(missing, fCursor.Remaining() / width);
        const ByteSpan piece = fCursor.Bytes(here * width);
        if (width == 2 && !wide) {
            WidenCharacters();
            wide = true;
        }
        if (wide) {
            const size_t start = fCharacters.size();
            fCharacters.resize(start + here * 2);
            for (size_t i = 0; i < piece.size(); i++)
                fCharacters[start + i * (2 / width)] = char(piece[i]);
        } else {
            fCharacters += AsText(piece);
        }

        missing -= here;
        if (missing == 0 || !ContinueString())
            break;
        options = fCursor.U8();
    }

    constexpr uint64 kRunSize = 4;
    Skip(runs * kRunSize + phoneticSize);
    return wide ? DecodeText(B_UNICODE_LE_CONVERSION, fCharacters) : DecodeLatin1(UpToNul(fCharacters));
}

// 16-bit characters in place of the 8-bit ones, which are the first 256 code points.
void TBiffReader::WidenCharacters()
{
    const size_t count = fCharacters.size();
    fCharacters.resize(count * 2);
    for (size_t i = count; i-- > 0;) {
        fCharacters[2 * i] = fCharacters[i];
        fCharacters[2 * i + 1] = '\0';
    }
}

std::string TBiffReader::ReadText(int32 count)
{
    return IsBiff8() ? ReadUnicodeString(count) : ReadString(count, fConversion);
}

std::string TBiffReader::ReadCountedText()
{
    return ReadText(IsBiff8() ? uint16(ReadShort()) : uint8(ReadChar()));
}

std::string TBiffReader::ReadFileName(int32 count)
{
    return DecodeFileName(ReadText(count));
}

std::string TBiffReader::DecodeFileName(std::string_view name)
{
    constexpr char kEncoded = 0x01;
    constexpr char kDdeTopic = 0x03;

    if (name.starts_with(kEncoded))
        return DecodePath(name.substr(1));
    // A link to another program names it, then the topic.
    std::string link(name);
    std::ranges::replace(link, kDdeTopic, '|');
    std::erase_if(link, IsControl);
    return link;
}

std::string TBiffReader::DecodePath(std::string_view encoded)
{
    constexpr char kVolume = 0x01;
    constexpr char kSameVolume = 0x02;
    constexpr char kDownFolder = 0x03;
    constexpr char kUpFolder = 0x04;
    constexpr char kLongVolume = 0x05;
    constexpr char kStartupFolder = 0x06;
    constexpr char kAlternateStartupFolder = 0x07;
    constexpr char kLibraryFolder = 0x08;
    constexpr char kNetworkVolume = '@';

    std::string path;
    const auto separate = [&] {
        if (!path.empty() && !path.ends_with('/'))
            path += '/';
    };
    while (!encoded.empty()) {
        const char step = encoded.front();
        encoded.remove_prefix(1);
        switch (step) {
        case kVolume:
            // A drive letter, or the server of a network volume, follows.
            if (!encoded.empty()) {
                separate();
                const size_t letter = std::min<size_t>(CHAR_BYTES_UTF8(encoded.front()), encoded.size());
                path +=
                    encoded.front() == kNetworkVolume ? "//" : std::string(encoded.substr(0, letter)) + ":/";
                encoded.remove_prefix(letter);
            }
            break;
        case kStartupFolder:
        case kAlternateStartupFolder:
        case kLibraryFolder:
            // Folders of the program that wrote the file, which have no path here: the file's name is
            // given as though it lay beside the workbook.
            separate();
            break;
        case kSameVolume:
            if (path.empty())
                path = "/";
            separate();
            break;
        case kDownFolder: separate(); break;
        case kUpFolder:
            separate();
            path += "../";
            break;
        case kLongVolume:
            // Its name follows with a count of characters before it.
            if (!encoded.empty()) {
                char32_t left = TakeUTF8(encoded).value_or(0);
                const std::string_view name = encoded;
                for (; left > 0 && !encoded.empty(); left--)
                    TakeUTF8(encoded);
                path.append(name.substr(0, name.size() - encoded.size()));
            }
            break;
        default: path += step;
        }
    }
    std::erase_if(path, IsControl);
    return path;
}

double TBiffReader::RKToNum(uint32 rk)
{
    constexpr uint32 kInHundredths = 1;
    constexpr uint32 kIsInteger = 2;

    const double value = rk & kIsInteger
                             ? int32(rk) >> 2
                             : std::bit_cast<double>(uint64(rk & ~(kInHundredths | kIsInteger)) << 32);
    return rk & kInHundredths ? value / 100.0 : value;
}

void TBiffReader::DumpBytes(ByteSpan bytes)
{
    constexpr size_t kBytesPerLine = 16;
    for (ByteCursor in(bytes); DiagnosticsEnabled() && !in.AtEnd();) {
        TRACE("   ");
        for (const uint8 byte : in.BytesUpTo(kBytesPerLine))
            TRACE("%2.2hx  ", uint16(byte));
        TRACE("\n");
    }
}
