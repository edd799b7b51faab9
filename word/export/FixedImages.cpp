/*
 * Builds the parts of a Word document whose bytes do not depend on the exported text: the starting
 * information block, the property and CompObj streams, and several small tables. Property streams
 * grow from the inside out: typed values become sections in FlattenSection, and PropertySetStream
 * puts a header before the sections and zeros after them. TExportWORD writes the finished buffers
 * as they come, but keeps changing the block from PresetFib while it writes text and tables, and
 * stores it only after them.
 */
#include "word/export/FixedImages.h"

#include "word/format/WordText.h"

namespace {

// Serves as author, last author and first string of SavedBy, so that these agree; kTitle likewise
// feeds both property streams.
constexpr std::string_view kAuthor = "Vesk Word";
constexpr std::string_view kTitle = "test";
// Both times count units of 100 ns since 1601. The second is 589,700,000 units later, which is
// 58.97 seconds.
constexpr uint64 kCreationTime = 0x01BE59DD4B5D4200;
constexpr uint64 kModificationTime = 0x01BE59DD6E835DA0;

constexpr uint16 kLittleEndianMark = 0xFFFE;

// The offsets that the information block gives for tables which are not written, by ranges of pairs.
constexpr struct {
    // Both ends are inclusive: {2, 5, 146} covers pairs 2, 3, 4 and 5, and {14, 14, 166} only pair
    // 14.
    uint8 first;
    uint8 last;
    // Stored together with a length of 0, so the pair stays empty although its offset is not zero.
    int32 fc;
} kEmptyTables[] = {
    // clang-format off
    {2, 5, 146}, {8, 10, 166}, {14, 14, 166}, {16, 23, 202}, {25, 29, 284}, {36, 36, 146}, {37, 37, 202},
    {40, 43, 202}, {44, 44, 320}, {45, 45, 212}, {46, 47, 146}, {48, 48, 202}, {50, 51, 202}, {52, 54, 212},
    {55, 55, 202}, {56, 56, 146}, {57, 57, 202}, {58, 58, 146}, {59, 59, 202}, {60, 60, 282}, {63, 64, 166},
    {65, 68, 146}, {69, 69, 202}, {70, 70, 282}, {72, 72, 212}, {74, 74, 282}, {75, 76, 146}, {84, 84, 282},
    {85, 85, 202}, {88, 89, 166}, {91, 91, 282},
    // clang-format on
};

// PropertySetStream uses sizeof(Guid) as the size in the file. That holds because 4 + 2 + 2 + 8
// bytes make 16 without padding.
struct Guid {
    uint32 first;
    uint16 second;
    uint16 third;
    std::array<uint8, 8> rest;
};

// The section's format decides what a property id means: id 5 holds the keywords under this one,
// but the number of lines under kDocumentSection.
constexpr Guid kSummarySection = {
    0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}};
constexpr Guid kDocumentSection = {
    0xD5CDD502, 0x2E9C, 0x101B, {0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE}};
constexpr Guid kUserSection = {0xD5CDD505, 0x2E9C, 0x101B, {0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE}};
constexpr Guid kDocumentClass = {
    0x00020906, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The types of values in a property set.
constexpr uint32 kShortValue = 2;
constexpr uint32 kLongValue = 3;
constexpr uint32 kBoolValue = 11;
constexpr uint32 kVariantValue = 12;
constexpr uint32 kStringValue = 30;
constexpr uint32 kTimeValue = 64;
constexpr uint32 kBlobValue = 65;
// A flag that is combined with the type of the elements: a vector of strings is 0x1000 | 30 =
// 0x101E.
constexpr uint32 kVectorOf = 0x1000;

// The value holds its own type tag in front, except for the dictionary with id 0, which starts
// with its number of entries.
struct Property {
    uint32 id;
    ByteBuffer value;
};

struct Section {
    Guid format;
    std::vector<Property> properties;
};

ByteWriter& PutGuid(ByteWriter& out, const Guid& guid)
{
    return out.U32(guid.first).U16(guid.second).U16(guid.third).Bytes(guid.rest);
}

// The count includes the closing zero: "test" gives 5 and then five bytes, nine in all. Empty text
// still gives a count of 1 and the zero.
ByteBuffer Counted(std::string_view text)
{
    return ByteWriter().U32(text.size() + 1).Text(text).U8(0).Take();
}

// The negated size wraps as an unsigned number, so the remainder is what is missing to a multiple
// of four: 13 bytes get 3 zeros, 16 get none.
ByteBuffer Padded(ByteWriter& out)
{
    return out.Zeros(-out.Size() % sizeof(uint32)).Take();
}

// Short and boolean values take the full four bytes as well, so each number is eight bytes long
// with its tag.
ByteBuffer Number(uint32 type, int32 value)
{
    return ByteWriter().U32(type).I32(value).Take();
}

ByteBuffer String(std::string_view text)
{
    return Padded(ByteWriter().U32(kStringValue).Bytes(Counted(text)));
}

ByteBuffer Time(uint64 time)
{
    return ByteWriter().U32(kTimeValue).U64(time).Take();
}

Property CodePage()
{
    return {1, Number(kShortValue, 1252)};
}

// A section's size, the number of its properties, the id and the offset of each, then their values.
ByteBuffer FlattenSection(const Section& section)
{
    ByteWriter values;
    ByteWriter out;
    out.U32(0).U32(section.properties.size());
    // Eight bytes for the size and the count, then eight for each property. With the 16 properties
    // of the summary, the first value lies at 136 from the section's start.
    const size_t valuesOffset = (section.properties.size() + 1) * 2 * sizeof(uint32);
    for (const Property& property : section.properties) {
        // The offset must be taken before the value is appended. In the summary the code page
        // takes 136 to 143, so the title gets 144.
        out.U32(property.id).U32(valuesOffset + values.Size());
        values.Bytes(property.value);
    }
    // The size at offset 0 was a placeholder. The call to Bytes is sequenced before the argument
    // of Patch, so out.Size() already counts the values and their padding.
    out.Bytes(Padded(values)).Patch(0, uint32(out.Size()));
    return out.Take();
}

ByteBuffer PropertySetStream(std::initializer_list<Section> sections)
{
    constexpr uint32 kSystemVersion = 0x00020004;
    // Compound files keep streams shorter than 4096 bytes in the mini stream; this size is just
    // long enough for ordinary sectors. The content must not exceed it, because the number of
    // zeros is an unsigned difference.
    constexpr size_t kStreamSize = 4096;

    ByteWriter bodies;
    ByteWriter out;
    PutGuid(out.U16(kLittleEndianMark).U16(0).U32(kSystemVersion), {}).U32(sections.size());
    // Counted from the start of the stream, unlike the offsets within a section. The header takes
    // 28 bytes and each section's entry 20, so bodies begin at 48 for one section and at 68 for
    // two.
    const size_t bodiesOffset = out.Size() + sections.size() * (sizeof(Guid) + sizeof(uint32));
    for (const Section& section : sections) {
        PutGuid(out, section.format).U32(bodiesOffset + bodies.Size());
        bodies.Bytes(FlattenSection(section));
    }
    out.Bytes(bodies.Span());
    return out.Zeros(kStreamSize - out.Size()).Take();
}

// The one property of the user's own, and the dictionary that names it.
Section UserSection()
{
    // The dictionary entry and the property itself must carry the same id, or the name would
    // belong to no value.
    constexpr uint32 kGuidProperty = 2;
    constexpr std::string_view kGuid = "{9E02A600-C58D-11D2-8B64-444553540000}";
    const ByteBuffer blob = ByteWriter().Text(EncodeName(kGuid, kGuid.size())).U16(0).Take();
    return {kUserSection,
            {
                {0, ByteWriter().U32(1).U32(kGuidProperty).Bytes(Counted("_PID_GUID")).Take()},
                CodePage(),
                {kGuidProperty, Padded(ByteWriter().U32(kBlobValue).U32(blob.size()).Bytes(blob))},
            }};
}

}  // namespace

// The text starts out empty, with fcMin equal to fcMac; processText moves fcMac on. kTextOffset
// has to leave room for the flattened block and for two zero bytes behind it, which writeSED uses
// as an empty property list. kFibWhichTblStm has to agree with the exporter's choice of
// kTableStream1.
Fib PresetFib()
{
    constexpr int32 kProduct = 111596;
    constexpr int32 kNoPage = 0xFFFFF;

    Fib fib = {
        .wIdent = 0xA5EC,
        .nFib = kWrittenFib,
        .nProduct = 71,
        .lid = kEnglishLanguage,
        .flags = kFibWhichTblStm | kFibExtChar,
        .nFibBack = kFirstWord97Fib,
        .flags2 = kFibWord97Saved,
        .fcMin = kTextOffset,
        .fcMac = kTextOffset,
        .rgsw = {0x6A62, 0x6A62, 0xD98E, 0xD98E},  // the marks of the programs that created and revised it
    };
    fib.rgsw.back() = kEnglishLanguage;
    fib.rglw[kProductCreated] = fib.rglw[kProductRevised] = kProduct;
    fib.rglw[kPnFbpChpFirst] = fib.rglw[kPnFbpPapFirst] = fib.rglw[kPnFbpLvcFirst] = kNoPage;

    // The end pointer lies one past the last pair, since the ranges are inclusive. Pairs of tables
    // that the exporter does write are overwritten later.
    for (const auto& [first, last, fc] : kEmptyTables)
        std::fill(&fib.rgfclcb[first], &fib.rgfclcb[last] + 1, FcLcb{fc, 0});
    fib.rgfclcb[kStshfOrig] = {0, 146};
    fib.rgfclcb[kSttbfAssoc] = {1023, 86};
    // This pair holds no offset and length but the two halves of a time: 0x6E835DA0, the low one,
    // as fc and 0x01BE59DD as lcb.
    fib.rgfclcb[kFtModified] = {int32(kModificationTime), uint32(kModificationTime >> 32)};
    return fib;
}

// The page, word and character counts are constants and do not follow the exported text. Values
// are stored in the order of this list, which need not be that of the ids, since each is found by
// its offset.
ByteBuffer SummaryInformationOLEStream()
{
    return PropertySetStream({{kSummarySection,
                               {
                                   CodePage(),
                                   {2, String(kTitle)},
                                   {3, String("")},  // subject
                                   {4, String(kAuthor)},
                                   {5, String("")},                     // keywords
                                   {7, String("Normal.dot")},           // template
                                   {8, String(kAuthor)},                // last author
                                   {9, String("1")},                    // revision
                                   {18, String("Microsoft Word 8.0")},  // application
                                   {10, Time(0)},                       // time spent editing
                                   {12, Time(kCreationTime)},
                                   {13, Time(kCreationTime)},    // last saved
                                   {14, Number(kLongValue, 1)},  // pages
                                   {15, Number(kLongValue, 0)},  // words
                                   {16, Number(kLongValue, 4)},  // characters
                                   {19, Number(kLongValue, 0)},  // security
                               }}});
}

ByteBuffer DocumentSummaryInformationOLEStream()
{
    // The elements are plain counted strings without tags, because the vector's type already names
    // theirs.
    ByteWriter titles;
    titles.U32(kVectorOf | kStringValue).U32(1).Bytes(Counted(kTitle));
    ByteWriter headings;
    // Elements of a variant vector each bring their own tag. The two here form one pair, a heading
    // and the number of titles under it, so the 1 has to match the count in the vector of titles.
    headings.U32(kVectorOf | kVariantValue).U32(2);
    headings.U32(kStringValue).Bytes(Counted("Title")).Bytes(Number(kLongValue, 1));

    const Section document = {kDocumentSection,
                              {
                                  CodePage(),
                                  {15, String(" ")},                 // company
                                  {5, Number(kLongValue, 1)},        // lines
                                  {6, Number(kLongValue, 1)},        // paragraphs
                                  {17, Number(kLongValue, 4)},       // characters with spaces
                                  {23, Number(kLongValue, 527795)},  // the application's version
                                  {11, Number(kBoolValue, 0)},       // scale the thumbnail
                                  {16, Number(kBoolValue, 0)},       // links are out of date
                                  {19, Number(kBoolValue, 0)},       // shared
                                  {22, Number(kBoolValue, 0)},       // hyperlinks have changed
                                  {13, titles.Take()},
                                  {12, headings.Take()},
                              }};
    return PropertySetStream({document, UserSection()});
}

ByteBuffer CompObjOLEStream()
{
    constexpr uint32 kSystemVersion = 0x00000A03;
    constexpr uint32 kUnicodeMarker = 0x71B239F4;

    // The header takes 28 bytes: 2 + 2 + 4 + 4 and the 16 of the class. The names follow without
    // padding, unlike the strings in a property set.
    ByteWriter out;
    PutGuid(out.U16(1).U16(kLittleEndianMark).U32(kSystemVersion).I32(-1), kDocumentClass);
    out.Bytes(Counted("Microsoft Word Document"))
        .Bytes(Counted("MSWordDoc"))
        .Bytes(Counted("Word.Document.8"));
    // The three names again in Unicode, all empty.
    return out.U32(kUnicodeMarker).U32(0).U32(0).U32(0).Take();
}

ByteBuffer StaticDop()
{
    constexpr size_t kSize = 500;
    // Only the stretches that are not zero are listed. They must be in ascending order and must
    // not overlap, because the gap before each is an unsigned difference.
    const struct {
        size_t offset;
        ByteBuffer bytes;
    } fields[] = {
        // Options, the default tab width and the hyphenation zone
        {0x000,
         {0x22, 0x00, 0x04, 0x00, 0x31, 0x08, 0x88, 0x18, 0x00, 0x00, 0xD0, 0x02, 0x00, 0x00, 0x68, 0x01}},
        // Created and revised on 16 February 1999 at 10:51, in revision 1
        {0x014, {0xB3, 0x82, 0x32, 0x46, 0xB3, 0x82, 0x32, 0x46}},
        {0x020, {0x01}},
        // Characters, pages, paragraphs, the endnote options and lines; then the counts with notes
        {0x02A, {0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x03, 0x10, 0x01}},
        {0x044, {0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01}},
        // The view
        {0x052, {0xC1, 0x22}},
        // The drawing grid, and what Word 97 adds after it
        {0x190, {0xA5, 0x06, 0xC0, 0x07, 0xB4, 0x00, 0xB4, 0x00, 0x80, 0x00, 0x12, 0x30}},
        {0x1AA, {0x04}},
        {0x1EE, {0x02}},
    };
    ByteWriter out;
    // The first field ends at 16, so the one at 0x14, or 20, gets four zeros before it. The last
    // ends at 495, which leaves five to fill up to kSize.
    for (const auto& [offset, bytes] : fields)
        out.Zeros(offset - out.Size()).Bytes(bytes);
    return out.Zeros(kSize - out.Size()).Take();
}

// TExportWORD takes the pair for the block from appending this buffer, so no separate length has
// to be kept in step with the bytes.
ByteBuffer GramState()
{
    return {0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x04, 0x00};
}

ByteBuffer SavedBy()
{
    constexpr uint16 kUnicodeStrings = 0xFFFF;
    constexpr std::string_view kStrings[] = {kAuthor, "C:\\Vesk_Word_File.doc"};
    ByteWriter out;
    // The mark, the number of strings and a zero for no extra data per string. The lengths that
    // follow count characters, nine for kAuthor, and text.size() gives that only while the strings
    // are plain ASCII.
    out.U16(kUnicodeStrings).U16(std::size(kStrings)).U16(0);
    for (const std::string_view text : kStrings)
        out.U16(text.size()).Text(EncodeName(text, text.size()));
    return out.Take();
}

ByteBuffer CmdsArr()
{
    return {0xFF, 0x40};
}

ByteBuffer WssArr()
{
    return {0x00, 0x80, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,
            0x78, 0xA6, 0x85, 0x00, 0x01, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00,
            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
}
