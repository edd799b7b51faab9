/*
 * Checks how the record reader walks a BIFF stream and decodes what the records hold. Each test
 * that reads records builds a small workbook in memory, opens it through OpenReader and then calls
 * the reader in the order in which an importer would. The reader keeps its position between calls,
 * so each expectation depends on the reads before it. Reads may run on into CONTINUE records but
 * not into others, and damage is reported through a flag of its own, apart from read errors.
 */
#include "excel/biff/BiffReader.h"

#include "Workbooks.h"
#include "platform/support/Diagnostics.h"

namespace {

// A reader that stands on the first of `records`.
struct OpenReader {
    OpenReader(int16 version, const std::string& records) : file(FileOf(BookStream(version, records, {})))
    {
        // The first call takes the record that BookStream puts ahead of `records`; the second one
        // reaches `records`.
        EXPECT_TRUE(reader.NextRecord());
        EXPECT_TRUE(reader.NextRecord());
    }

    // The order of these members matters: each is initialised from the one above it. The input
    // reads from the bytes of `file`, so the string must stay unchanged while the reader is in
    // use.
    std::string file;
    BMemoryIO input{AsBytes(file)};
    TBiffReader reader{input};
};

std::string Continue(std::string_view body)
{
    return Record(kContinueRecord, body);
}

}  // namespace

TEST(BiffReader, DecodesRKNumbers)
{
    // Bit 0 asks for a division by 100, and bit 1 marks an integer in the upper 30 bits. So 0x193,
    // which is 403, gives 403 >> 2 = 100 and then 1.0. As a signed number 0xFFFFFFFE is -2, which
    // shifts to -1.
    const struct {
        uint32 rk;
        double value;
    } cases[] = {
        {0x3FF00000, 1.0},   // the high half of a double
        {0x3FF00001, 0.01},  // the same in hundredths
        {0x00000193, 1.0},   // an integer in hundredths
        {0xFFFFFFFE, -1.0},  // the sign survives the shift
    };
    for (const auto& [rk, value] : cases)
        EXPECT_EQ(TBiffReader::RKToNum(rk), value) << std::hex << rk;
}

TEST(BiffReader, FollowsContinueRecordsButNoOthers)
{
    OpenReader open(kBiff8, Record(1, "0001 02") + Continue("0003") + Record(2, "0004") + Record(3, "00*8224")
                                + Record(4, "00*8225") + Record(5));
    TBiffReader& reader = open.reader;
    EXPECT_EQ(reader.ReadShort(), 1);
    // One byte is left in the record. The read yields 0 without taking it, ReadChar then gets it,
    // and the next ReadShort goes on into the CONTINUE record.
    EXPECT_EQ(reader.ReadShort(), 0) << "no value straddles two records";
    EXPECT_EQ(reader.ReadChar(), 2);
    EXPECT_EQ(reader.ReadShort(), 3);
    // What follows is record 2, no continuation, so this read gives 0 and the next an empty text.
    EXPECT_EQ(reader.ReadShort(), 0);
    EXPECT_EQ(reader.ReadString(4, B_ISO1_CONVERSION), "");

    ASSERT_TRUE(reader.NextRecord()) << "the reads past the end have left the next record alone";
    EXPECT_EQ(reader.ReadShort(), 4);
    ASSERT_TRUE(reader.NextRecord());
    EXPECT_EQ(reader.BytesLeft(), 8224);
    EXPECT_FALSE(reader.Damaged());

    // No record is longer: these bytes are no record's head. They are read as one all the same.
    ASSERT_TRUE(reader.NextRecord());
    EXPECT_EQ(reader.BytesLeft(), 8225);
    EXPECT_TRUE(reader.Damaged());
    EXPECT_TRUE(reader.NextRecord());
    EXPECT_EQ(reader.RecordID(), 5);
    EXPECT_FALSE(reader.NextRecord());
    EXPECT_EQ(reader.Error(), B_OK);
}

TEST(BiffReader, TellsOfBytesThatCanBeNoRecord)
{
    const std::string cases[] = {
        Record(0),                   // zeros
        Record(kEOFRecord, "0000"),  // an end with a body
        Record(0x0900, "0000"),      // ids that no version has
        Record(0x1100),
        Record(0xFFFF, "00*8"),
    };
    for (const std::string& damage : cases) {
        OpenReader open(kBiff8, Record(1, "0001") + damage + Record(2, "0002"));
        TBiffReader& reader = open.reader;
        // The flag goes up on reaching the odd bytes, not while the reader still stands in front
        // of them.
        EXPECT_FALSE(reader.Damaged());
        // An end stays one, and ends the substream.
        const bool isEnd = damage.starts_with(Record(kEOFRecord).substr(0, 2));
        EXPECT_EQ(reader.NextRecord(), !isEnd) << damage.size();
        EXPECT_TRUE(reader.Damaged());
        EXPECT_TRUE(reader.NextRecord());
        EXPECT_EQ(reader.RecordID(), 2);
        EXPECT_EQ(reader.Error(), B_OK);
    }
    // Chart records and those of later versions are records.
    OpenReader open(kBiff8, Record(0x1066, "0000") + Record(0x08C8));
    EXPECT_EQ(open.reader.RecordID(), 0x1066);
    EXPECT_TRUE(open.reader.NextRecord());
    EXPECT_FALSE(open.reader.NextRecord()) << "the end";
    EXPECT_FALSE(open.reader.Damaged());
}

TEST(BiffReader, ReadsUnicodeStringsAndStopsRightBehindThem)
{
    // While characters are still due, each CONTINUE record opens with a flag byte of its own that
    // says whether its piece is 8-bit or 16-bit. Behind the characters there is none: two runs of
    // four bytes and three phonetic bytes make 11, split here into 4 and 7. A zero character ends
    // the text, yet all `count` characters are consumed.
    const struct {
        std::string records;
        int32 count;
        std::string text;
    } cases[] = {
        {Record(1, "00 'caf' E9 7F"), 4, "café"},
        {Record(1, "01 0416") + Continue("00 'a' E9") + Continue("01 0416 7F"), 4, "ЖaéЖ"},
        {Record(1, "01 D83D") + Continue("01 DE00 7F"), 2, "😀"},
        {Record(1, "00") + Continue("01 0416 7F"), 1, "Ж"},
        {Record(1, "00 'a' E9") + Continue("01 0416 7F"), 3, "aéЖ"},  // 8-bit pieces widened for a later one
        {Record(1, "0C 0002 00000003 'ab' 00*4") + Continue("00*4 00*3 7F"), 2, "ab"},  // runs and phonetics
        {Record(1, "00 'a' 00 'b' 7F"), 3, "a"},
    };
    for (const auto& [records, count, text] : cases) {
        OpenReader open(kBiff8, records);
        EXPECT_EQ(open.reader.ReadUnicodeString(count), text);
        // The 7F behind each string shows that the reader took exactly the string's bytes, no more
        // and no fewer.
        EXPECT_EQ(open.reader.ReadChar(), 0x7F) << text;
    }
}

TEST(BiffReader, KeepsEveryByteOfAContinuedBiff5Text)
{
    // BIFF5 continuations carry no flag byte, so 'c' already belongs to the text.
    OpenReader open(kBiff5, Record(1, "'ab'") + Continue("'cd'"));
    EXPECT_EQ(open.reader.ReadText(4), "abcd");
}

TEST(BiffReader, DecodesFileNames)
{
    // A leading 01 marks an encoded name, in which 03 separates folders; without it 03 becomes
    // '|'. The byte after 05 is a length: 0C covers 12 of the 14 characters of the http name and
    // the rest simply follows, while 09 is more than 'Disk' has and stops at the end.
    const std::pair<std::string, std::string> cases[] = {
        {"01 01 'C' 03 'x' 03 'y'", "C:/x/y"},
        {"01 01 'Cx' 03 'y.xls'", "C:/x/y.xls"},
        {"01 01 '@srv' 03 'x' 03 'y'", "//srv/x/y"},
        {"01 02 'tmp' 03 'y'", "/tmp/y"},
        {"01 04 04 'x' 03 'y'", "../../x/y"},
        {"01 'x' 03 04 'y'", "x/../y"},
        {"01 05 0C 'http://a/b.xls'", "http://a/b.xls"},
        {"01 05 06 'Mac HD' 03 'y'", "Mac HD/y"},
        {"01 05 09 'Disk'", "Disk"},
        {"01 'x' 03 'y'", "x/y"},
        {"'x' 03 'y'", "x|y"},
        // Folders of the program that wrote the file, a volume later on, and control characters.
        {"01 06 'PERSONAL.XLS'", "PERSONAL.XLS"},
        {"01 07 'x' 03 'y'", "x/y"},
        {"01 08 'x' 03 06 'y'", "x/y"},
        {"01 02 'x' 01 'D' 'y'", "/x/D:/y"},
        {"01 01", ""},
        {"01 01 'C' 'x' 0B 1F 7F 09 'y'", "C:/xy"},
        {"01 05 03 'a' 02 'b' 03 'c'", "ab/c"},
        {"'x' 03 'y' 01 0A 'z'", "x|yz"},
    };
    for (const auto& [bytes, name] : cases) {
        OpenReader open(kBiff5, Record(1, bytes));
        EXPECT_EQ(open.reader.ReadFileName(open.reader.BytesLeft()), name);
    }
}

TEST(BiffReaderDeathTest, StopsAtAReadPastTheEndUnderTheDebugFlag)
{
    OpenReader open(kBiff8, Record(1));
    const auto read = [&] {
        // Set within the lambda, which EXPECT_DEATH runs in a child process, so the flag stays as
        // it was for the other tests.
        _rtDebugFlag = true;
        open.reader.ReadShort();
    };
    EXPECT_DEATH(read(), "No CONTINUE record found!");
}
