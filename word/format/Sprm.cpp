/*
 * Takes grpprls apart and builds them, with Word 97 opcodes as the common currency. Two tables of
 * ranges are expanded at compile time into arrays, one indexed by Word 6 numbers and one by the
 * numbers a piece can name. ReadSPRM finds the opcode and the operand's size by the file's version
 * and moves the cursor past the sprm; CutGrpprl repeats it to find the last whole one.
 */
#include "word/format/Sprm.h"

#include "word/format/Fib.h"

namespace {

// Consecutive numbers that stand for consecutive opcodes.
struct OpcodeRange {
    // Both ends are included: {5, 8, 0x2403} gives number 7 the opcode 0x2405.
    uint8 first;
    uint8 last;
    uint16 opcode;
};

// Opcodes that carry nothing but the size of their operand.
constexpr uint16 kOneByteSprm = 0;
constexpr uint16 kTwoByteSprm = 0x4000;
constexpr uint16 kThreeByteSprm = 0xE000;
// Its top bits are those of kThreeByteSprm, so a number in no row is read with a three-byte
// operand. Like the three above, it belongs to neither the paragraph nor the character scope of
// IsInScope.
constexpr uint16 kUnknownSprm = 0xFFFF;

// clang-format off
constexpr OpcodeRange kWord6Opcodes[] = {
    // Paragraphs
    {2, 2, 0x4600}, {3, 3, 0xC601}, {5, 8, 0x2403}, {10, 11, 0x2408}, {12, 12, 0xC63E}, {14, 14, 0x240C},
    {15, 15, 0xC60D}, {16, 17, 0x840E}, {18, 18, 0x4610}, {19, 19, 0x8411}, {20, 20, 0x6412}, {21, 22, 0xA413},
    {23, 23, 0xC615}, {24, 24, 0x2416}, {26, 28, 0x8418}, {29, 29, 0x261B}, {30, 35, 0x461C}, {37, 37, 0x2423},
    {38, 42, 0x6424}, {43, 43, 0x6629}, {44, 44, 0x242A}, {45, 47, 0x442B}, {48, 49, 0x842E}, {50, 51, 0x2430},
    {52, 52, 0xC632},
    // Characters
    {66, 67, 0x0801}, {68, 68, 0x6A03}, {69, 69, 0x4804}, {70, 70, 0x6805}, {71, 71, 0x0806}, {74, 74, 0x6A09},
    {75, 75, 0x080A}, {80, 80, 0x4A30}, {81, 81, 0xCA31}, {82, 83, 0x2A32}, {85, 92, 0x0835}, {93, 93, 0x4A4F},
    {94, 94, 0x2A3E}, {95, 95, 0xEA3F}, {96, 96, 0x8840}, {97, 97, 0x4A41}, {98, 98, 0x2A42}, {99, 99, 0x4A43},
    {100, 100, 0x2A44}, {101, 101, 0x4845}, {102, 102, 0x2A46}, {103, 103, 0xCA47}, {104, 104, 0x2A48},
    {105, 106, 0xCA49}, {107, 107, 0x484B}, {108, 108, 0xCA4C}, {109, 109, 0x4A4D}, {117, 118, 0x0855},
    // Pictures
    {119, 119, 0x2E00}, {120, 120, 0xCE01}, {121, 124, 0x6C02},
    // Sections
    {132, 132, 0x3001}, {133, 133, 0xD202}, {136, 137, 0xF203}, {138, 139, 0x3005}, {140, 141, 0x5007},
    {142, 143, 0x3009}, {144, 144, 0x500B}, {145, 145, 0x900C}, {146, 147, 0x300D}, {148, 149, 0xB00F},
    {150, 153, 0x3011}, {154, 154, 0x5015}, {155, 155, 0x9016}, {156, 157, 0xB017}, {158, 159, 0x3019},
    {160, 161, 0x501B}, {162, 163, 0x301D}, {164, 167, 0xB01F}, {168, 169, 0x9023}, {170, 170, 0xB025},
    // Tables
    {182, 182, 0x5400}, {183, 184, 0x9601}, {185, 186, 0x3403}, {187, 187, 0xC000}, {188, 188, 0xD606},
    {189, 189, 0x9407}, {190, 191, 0xD608}, {192, 192, 0x740A}, {193, 193, 0xD620}, {194, 194, 0x7621},
    {195, 195, 0x5622}, {196, 196, 0x7623}, {197, 198, 0x5624}, {199, 199, 0xD626}, {200, 200, 0x7627},
    // Only to be skipped
    {4, 4, kOneByteSprm}, {9, 9, kOneByteSprm}, {13, 13, kOneByteSprm}, {25, 25, kOneByteSprm},
    {65, 65, kOneByteSprm}, {131, 131, kOneByteSprm}, {36, 36, kTwoByteSprm}, {72, 72, kTwoByteSprm},
    {110, 110, kTwoByteSprm}, {171, 171, kTwoByteSprm}, {73, 73, kThreeByteSprm},
};

// Not interchangeable with the table above: 120 is 0x2640 here and 0xCE01 there. The top three
// bits of these opcodes are 0 or 1, so each has an operand of one byte.
constexpr OpcodeRange kPieceOpcodes[] = {
    {4, 4, 0x2602}, {5, 11, 0x2403}, {12, 12, 0x260A}, {14, 14, 0x240C}, {24, 25, 0x2416}, {29, 29, 0x261B},
    {37, 37, 0x2423}, {44, 44, 0x242A}, {50, 51, 0x2430}, {53, 58, 0x2433}, {61, 61, 0x243B}, {66, 67, 0x0801},
    {71, 71, 0x0806}, {75, 75, 0x080A}, {77, 77, 0x2A0C}, {78, 78, 0x0858}, {79, 79, 0x2859}, {83, 83, 0x2A33},
    {85, 92, 0x0835}, {94, 94, 0x2A3E}, {98, 98, 0x2A42}, {100, 100, 0x2A44}, {102, 102, 0x2A46},
    {104, 104, 0x2A48}, {115, 115, 0x2A53}, {116, 118, 0x0854}, {119, 119, 0x2E00}, {120, 120, 0x2640},
};
// clang-format on

template <size_t Size>
constexpr std::array<uint16, Size> Tabulate(std::span<const OpcodeRange> ranges, uint16 other)
{
    std::array<uint16, Size> opcodes = {};
    opcodes.fill(other);
    for (const auto& [first, last, opcode] : ranges) {
        // An int can pass a `last` of 255, where a uint8 would wrap to 0 and the loop would not
        // end.
        for (int number = first; number <= last; number++)
            opcodes[number] = opcode + number - first;
    }
    return opcodes;
}

// A marker, not a size: ReadSPRM must test for it before it asks the cursor for bytes.
constexpr size_t kVariableSize = SIZE_MAX;

// The top three bits of an opcode give the size of its operand.
size_t OperandSize(uint16 opcode)
{
    // 0x4A43 >> 13 is 2, so two bytes; 0xC615 >> 13 is 6, so the length is stored with the
    // operand.
    constexpr size_t kSizes[] = {1, 1, 2, 4, 2, 2, kVariableSize, 3};
    return kSizes[opcode >> 13];
}

size_t Word6OperandSize(uint8 number)
{
    // Numbers whose operand differs in size from that of their Word 97 opcode. 38 becomes 0x6424,
    // which implies four bytes, but Word 6 stores two; without its row here, every later sprm in
    // the grpprl would be misread. Whoever applies such a sprm has to go by the operand's size,
    // not the opcode's.
    constexpr struct {
        uint8 first;
        uint8 last;
        size_t size;
    } kExceptions[] = {
        {38, 43, 2},              // paragraph borders
        {68, 68, kVariableSize},  // picture location
        {121, 124, 2},            // picture borders
        {187, 187, 12},           // table borders
        {193, 193, 5},            // cell borders
        {199, 199, 5},            // cell borders of a range
    };
    for (const auto& [first, last, size] : kExceptions) {
        if (number >= first && number <= last)
            return size;
    }
    return OperandSize(SprmOpCode6to8(number));
}

// The opcode is that of Word 97 even for a Word 6 file, so numbers 23, 188 and 190 come under the
// special cases too. A stored table length of 0 is raised to 1, as subtracting from it would wrap
// to a huge size.
ByteSpan ReadVariableOperand(ByteCursor& in, uint16 opcode)
{
    // A table definition's length is a word, and one too high.
    if (opcode == sprmTDefTable || opcode == sprmTDefTable10)
        return in.Bytes(std::max<size_t>(in.U16(), 1) - 1);

    // 255 is an ordinary length for all opcodes but sprmPChgTabs.
    const uint8 length = in.U8();
    if (opcode != sprmPChgTabs || length != UINT8_MAX)
        return in.Bytes(length);

    // Too many tabs for a length byte: the size follows from the counts of deleted and added tabs.
    constexpr size_t kDeletedTabSize = 4;
    constexpr size_t kAddedTabSize = 3;
    // The copy stays at the count of deleted tabs while `in` moves on, so the operand includes
    // both counts. Two deleted and three added tabs make 1 + 8 + 1 + 9 = 19 bytes. ReadSPRM checks
    // `in` for failure, not the copy.
    ByteCursor start = in;
    in.Skip(kDeletedTabSize * in.U8());
    in.Skip(kAddedTabSize * in.U8());
    return start.Bytes(in.Position() - start.Position());
}

}  // namespace

constexpr std::array<uint16, 128> rgsprmPrm = Tabulate<128>(kPieceOpcodes, 0);

uint16 SprmOpCode6to8(uint8 number)
{
    // 256 entries, so any uint8 is a valid index.
    static constexpr auto kOpcodes = Tabulate<UINT8_MAX + 1>(kWord6Opcodes, kUnknownSprm);
    return kOpcodes[number];
}

std::optional<Sprm> ReadSPRM(ByteCursor& grpprl, uint16 nFib)
{
    uint16 opcode = 0;
    size_t size = 0;
    if (IsWord97(nFib)) {
        opcode = grpprl.U16();
        size = OperandSize(opcode);
    } else {
        const uint8 number = grpprl.U8();
        opcode = SprmOpCode6to8(number);
        size = Word6OperandSize(number);
    }
    const ByteSpan operand = size == kVariableSize ? ReadVariableOperand(grpprl, opcode) : grpprl.Bytes(size);
    // One check after all the reads covers number, length and operand. The cursor may have moved
    // by then, so its position means nothing after a failure.
    if (grpprl.Failed())
        return std::nullopt;
    return Sprm{opcode, operand};
}

void GetSprm(ByteWriter& grpprl, uint16 opcode, int32 operand)
{
    // sprmCHps takes four bytes in all, sprmCFBold three. Only the operand's low 16 or 8 bits are
    // kept.
    grpprl.U16(opcode);
    if (OperandSize(opcode) == sizeof(uint16))
        grpprl.U16(operand);
    else
        grpprl.U8(operand);
}

ByteSpan CutGrpprl(ByteSpan grpprl, size_t maxSize)
{
    ByteCursor in(ByteCursor(grpprl).BytesUpTo(maxSize));
    size_t size = 0;
    // The size is noted only after a whole sprm. With sprms of 3, 4 and 4 bytes and a limit of 10,
    // the third fails and 7 bytes are kept; if even the first does not fit, the result is empty.
    while (ReadSPRM(in, kWrittenFib))
        size = in.Position();
    return grpprl.first(size);
}
