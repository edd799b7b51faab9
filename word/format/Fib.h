#pragma once

#include "platform/support/Bytes.h"

#include <array>
#include <optional>
#include <string_view>

// The file information block, with which the "WordDocument" stream begins. Fields keep the names of the
// published format; among them a CP is a character position and an fc a byte offset in a stream.

constexpr std::string_view kDocumentStream = "WordDocument";
constexpr std::string_view kTableStream0 = "0Table";
constexpr std::string_view kTableStream1 = "1Table";

constexpr uint16 kFirstWord6Fib = 101;
constexpr uint16 kFirstWord97Fib = 191;
constexpr uint16 kWrittenFib = 193;

constexpr bool IsWord97(uint16 nFib)
{
    return nFib >= kFirstWord97Fib;
}

// The language of written documents.
constexpr uint16 kEnglishLanguage = 1033;

// Bits of Fib::flags.
constexpr uint16 kFibEncrypted = 0x0100;
constexpr uint16 kFibWhichTblStm = 0x0200;  // the table stream is "1Table"
constexpr uint16 kFibExtChar = 0x1000;

// Bits of Fib::flags2.
constexpr uint8 kFibWord97Saved = 0x10;

// Properties of the text are kept in pages of the "WordDocument" stream. The last byte counts a page's runs.
constexpr int32 kPageSize = 512;
constexpr int32 kPageRunCountOffset = kPageSize - 1;

// The bytes that a page spends on each run to say where the run's record is.
constexpr size_t kChpxEntrySize = 1;
constexpr size_t kPapxEntrySize = 13;
constexpr size_t kWord6PapxEntrySize = 7;

// The parts of the piece table (CLX): any number of grpprls, then the pieces.
constexpr uint8 kClxGroup = 1;
constexpr uint8 kClxPieces = 2;

// Indexes into Fib::rglw.
enum FibLong : uint8 {
    kCbMac = 0,
    kProductCreated = 1,
    kProductRevised = 2,
    // The lengths of the stories, in the order in which they follow each other.
    kCcpText = 3,
    kCcpFtn = 4,
    kCcpHdd = 5,
    kCcpMcr = 6,
    kCcpAtn = 7,
    kCcpEdn = 8,
    kCcpTxbx = 9,
    kCcpHdrTxbx = 10,
    kPnFbpChpFirst = 11,
    kPnFbpPapFirst = 14,
    kPnFbpLvcFirst = 17,
    kPnLvcFirst = 18,
    kCpnBteLvc = 19,
    kFibLongCount = 22
};

// Indexes into Fib::rgfclcb.
enum FibPair : uint8 {
    kStshfOrig = 0,
    kStshf = 1,
    kPlcffndRef = 2,
    kPlcffndTxt = 3,
    kPlcfandRef = 4,
    kPlcfandTxt = 5,
    kPlcfsed = 6,
    kPlcfhdd = 11,
    kPlcfbteChpx = 12,
    kPlcfbtePapx = 13,
    kSttbfffn = 15,
    kCmds = 24,
    kWss = 30,
    kDop = 31,
    kSttbfAssoc = 32,
    kClx = 33,
    kPlcspaMom = 40,
    kPlcfendRef = 46,
    kPlcfendTxt = 47,
    kSttbSavedBy = 71,
    kPlcfbteLvc = 86,
    kFtModified = 87,
    kPlcfgram = 90,
    kFibPairCount = 93
};

// Where a structure lies in the table stream.
struct FcLcb {
    int32 fc = 0;
    uint32 lcb = 0;

    // The structure's bytes, unless it lies outside `stream`.
    std::optional<ByteSpan> In(ByteSpan stream) const;
};

// The Word 97 layout, which also holds what is read from a Word 6 file.
struct Fib {
    static constexpr size_t kShortCount = 14;

    // The CP at which a story begins, given the index of its length.
    int64 StoryStart(FibLong story) const;

    // The CP at which the last story ends.
    int64 TextEnd() const { return StoryStart(kCcpHdrTxbx) + rglw[kCcpHdrTxbx]; }

    uint16 wIdent = 0;
    uint16 nFib = 0;
    uint16 nProduct = 0;
    uint16 lid = 0;
    uint16 pnNext = 0;
    uint16 flags = 0;
    uint16 nFibBack = 0;
    int32 lKey = 0;
    uint8 envr = 0;
    uint8 flags2 = 0;
    uint16 chs = 0;
    uint16 chsTables = 0;
    int32 fcMin = 0;
    int32 fcMac = 0;
    std::array<uint16, kShortCount> rgsw = {};
    std::array<int32, kFibLongCount> rglw = {};
    std::array<FcLcb, kFibPairCount> rgfclcb = {};
};

// Whether the text of a Word 6 or 95 file is stored in 16-bit units, as in Far Eastern editions of Word 95.
// Word 97 says so for each piece.
constexpr bool IsExtendedText(const Fib& fib)
{
    return !IsWord97(fib.nFib) && (fib.flags & kFibExtChar) != 0;
}

// Reads the layout that nFib announces. The cursor has failed afterwards if the block is cut short.
Fib ReadFib(ByteCursor& in);

// The 898 bytes of the Word 97 layout.
ByteBuffer FlattenFib(const Fib& fib);
