#pragma once

#include "compound/OLEReader.h"
#include "excel/biff/Records.h"
#include "platform/support/Bytes.h"
#include "platform/support/TextEncoding.h"

#include <memory>
#include <string>

// Hands out the records of a compound file's workbook stream one at a time, and reads values from
// the current one. Reads follow a body into the CONTINUE records behind it. A value that is not
// there reads as 0 and leaves the next record alone. Texts come back as UTF-8.
//
// After the first failure of the input there are no more records, and Error() tells why. Bytes that can be
// no record's head show damage, and Damaged() tells so; they are read as a record all the same.
class TBiffReader {
public:
    // Opens the stream "Book" or "Workbook". The input must outlive the reader.
    explicit TBiffReader(BPositionIO& input);

    // The size of the workbook stream; 0 when there is none, or it does not begin with a BOF record.
    int32 DataSize() const { return int32(fData.size()); }
    status_t Error() const { return fStatus; }

    // Whether the records have run into damage anywhere so far.
    bool Damaged() const { return fDamaged; }

    // The version in the stream's first BOF record.
    int16 Version() const { return fVersion; }
    bool IsBiff8() const { return IsBiff8Version(fVersion); }

    // The conversion of the 8-bit texts of a BIFF5 workbook; Windows-1252 at first.
    void SetTextConversion(int32 conversion) { fConversion = conversion; }

    // Moves to the next record. False at an EOF record, and when nothing can be read: a stream that
    // ends where a record is due has failed.
    bool NextRecord();

    uint16 RecordID() const { return fRecordID; }
    int32 RecordSize() const { return fRecordSize; }
    int32 BytesLeft() const { return int32(fCursor.Remaining()); }

    // Where the next record begins and where the next value is read: offsets in the stream, and
    // the latter also in the file.
    int32 NextStart() const { return fNextStart; }
    int32 GetStreamPos() const { return fNextStart - BytesLeft(); }
    int64 GetFilePos();

    // Makes the record at this offset the next one.
    void SetStreamPos(int32 recordStart);

    // Whether a substream begins at this offset, with a BOF record.
    bool BeginsSubstream(int32 offset) const;

    // Whether `count` bytes can be read now. A record that is used up gives way to its CONTINUE record.
    bool CheckContinue(int32 count) { return BytesLeft() >= count || EnterContinuation(count); }

    int8 ReadChar() { return Read<int8>(); }
    int16 ReadShort() { return Read<int16>(); }
    int32 ReadLong() { return Read<int32>(); }
    double ReadDouble() { return Read<double>(); }

    // At most `count` bytes, of the current record only. They last as long as the reader.
    ByteSpan ReadBytes(int32 count);

    // The rest of the current record with the bodies of all CONTINUE records behind it.
    ByteBuffer ReadVariableData();

    // A text of `count` bytes in the given conversion.
    std::string ReadString(int32 count, int32 conversion);

    // A BIFF8 string of `count` characters, from its option byte on.
    std::string ReadUnicodeString(int32 count);

    // A text of `count` characters in whichever form this workbook's version has.
    std::string ReadText(int32 count);

    // A text after its length, which takes one byte in BIFF5 and two in BIFF8.
    std::string ReadCountedText();

    // A text that may be an encoded file name, as DecodeFileName gives it.
    std::string ReadFileName(int32 count);

    // An encoded file name as a path with '/' between its folders, or a link to another program as the
    // program, '|' and the topic. Neither keeps a control character.
    static std::string DecodeFileName(std::string_view name);

    // The steps of an encoded path, after its first byte: a volume and the folders down and up from there.
    static std::string DecodePath(std::string_view encoded);

    static double RKToNum(uint32 rk);

    // Traces bytes in hexadecimal, 16 to a line.
    static void DumpBytes(ByteSpan bytes);

private:
    template <typename T>
    T Read()
    {
        return CheckContinue(sizeof(T)) ? fCursor.Get<T>() : T();
    }

    uint16 NextRecordID() const { return ByteCursor(fData, fNextStart).U16(); }
    bool EnterContinuation(int32 count);
    bool NextContinueRecord();
    bool ContinueString();
    void WidenCharacters();
    void Skip(uint64 count);

    TOLEReader fFile;
    std::unique_ptr<TOLEEntryReader> fStream;
    ByteSpan fData;  // the whole of fStream, if that is a workbook
    status_t fStatus = B_OK;
    bool fDamaged = false;
    int16 fVersion = 0;
    int32 fConversion = B_MS_WINDOWS_CONVERSION;

    uint16 fRecordID = kEOFRecord;
    int32 fNextStart = 0;
    int32 fRecordSize = 0;
    ByteCursor fCursor;       // over the body
    std::string fCharacters;  // of the string being read; kept for its capacity
};
