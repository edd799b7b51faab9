#pragma once

#include "platform/interface/Color.h"
#include "platform/support/Bytes.h"

#include <array>
#include <optional>

// Word states formatting as property modifiers (sprms), each an opcode and an operand, strung together in
// groups (grpprls). Word 6 has one-byte numbers in place of the opcodes.

// The Word 97 opcodes that are applied, written or sized by a rule of their own.
constexpr uint16 sprmCFBold = 0x0835;
constexpr uint16 sprmCFItalic = 0x0836;
constexpr uint16 sprmCFStrike = 0x0837;
constexpr uint16 sprmCFImprint = 0x0854;
constexpr uint16 sprmCFSpec = 0x0855;
constexpr uint16 sprmCFEmboss = 0x0858;
constexpr uint16 sprmCKul = 0x2A3E;
constexpr uint16 sprmCIco = 0x2A42;
constexpr uint16 sprmCIss = 0x2A48;
constexpr uint16 sprmCFDStrike = 0x2A53;
constexpr uint16 sprmCLid = 0x486D;
constexpr uint16 sprmCLidWord6 = 0x4A41;  // what Word 6 states the language with
constexpr uint16 sprmCIstd = 0x4A30;
constexpr uint16 sprmCHps = 0x4A43;
constexpr uint16 sprmCRgFtc0 = 0x4A4F;
constexpr uint16 sprmCRgFtc1 = 0x4A50;
constexpr uint16 sprmCRgFtc2 = 0x4A51;
constexpr uint16 sprmCPicLocation = 0x6A03;
constexpr uint16 sprmPJc = 0x2403;
constexpr uint16 sprmPJcLogical = 0x2461;  // from Word 2000 on: start and end, not left and right
constexpr uint16 sprmPFBiDi = 0x2441;
constexpr uint16 sprmPFInTable = 0x2416;
constexpr uint16 sprmPDyaLine = 0x6412;
constexpr uint16 sprmPDxaRight = 0x840E;
constexpr uint16 sprmPDxaLeft = 0x840F;
constexpr uint16 sprmPDxaLeft1 = 0x8411;
constexpr uint16 sprmPDyaBefore = 0xA413;
constexpr uint16 sprmPDyaAfter = 0xA414;
constexpr uint16 sprmPChgTabsPapx = 0xC60D;
constexpr uint16 sprmPChgTabs = 0xC615;
constexpr uint16 sprmSGprfIhdt = 0x3014;  // which headers and footers a section has
constexpr uint16 sprmTDyaRowHeight = 0x9407;
constexpr uint16 sprmTDefTable10 = 0xD606;
constexpr uint16 sprmTDefTable = 0xD608;

// Operands of sprmCKul and sprmCIss, besides 0 for none.
constexpr uint8 kSingleUnderline = 1;
constexpr uint8 kDoubleUnderline = 3;
constexpr uint8 kSuperscript = 1;
constexpr uint8 kSubscript = 2;

// The byte that describes a tab stop.
constexpr uint8 kTabKindMask = 0x07;
constexpr uint8 kTabLeaderMask = 0x38;
constexpr uint8 kDottedLeader = 0x08;
constexpr uint8 kLineLeader = 0x18;

// The suite's types of tab stop and of fill.
constexpr int32 kDecimalTabType = 3;
constexpr int32 kLineFillType = 1;
constexpr int32 kCharacterFillType = 2;

constexpr int32 kTwipsPerPoint = 20;
constexpr int32 kTwipsPerLine = 240;

// The colours by their index; index 0 is "automatic".
constexpr std::array<rgb_color, 17> word_colors = {{
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 255},
    {0, 255, 255},
    {0, 255, 0},
    {255, 0, 255},
    {255, 0, 0},
    {255, 255, 0},
    {255, 255, 255},
    {0, 0, 128},
    {0, 128, 128},
    {0, 128, 0},
    {128, 0, 128},
    {128, 0, 0},
    {128, 128, 0},
    {128, 128, 128},
    {192, 192, 192},
}};

struct Sprm {
    uint16 opcode;     // that of Word 97, whatever the file
    ByteSpan operand;  // without the length that precedes a variable one
};

// What the sprms of a grpprl may change. A piece's modifier formats the characters of the piece with the one,
// and the paragraphs whose marks it holds with the other.
enum class SprmScope : uint8 { kAll, kParagraph, kCharacter };

// Whether a Word 97 opcode belongs to the scope, by the group in its bits 10 to 12. Table sprms are the
// paragraph's, and picture sprms the character's.
constexpr bool IsInScope(uint16 opcode, SprmScope scope)
{
    constexpr uint16 kParagraphGroup = 1;
    constexpr uint16 kCharacterGroup = 2;
    constexpr uint16 kPictureGroup = 3;
    constexpr uint16 kTableGroup = 5;
    const uint16 group = opcode >> 10 & 0x7;
    switch (scope) {
    case SprmScope::kParagraph: return group == kParagraphGroup || group == kTableGroup;
    case SprmScope::kCharacter: return group == kCharacterGroup || group == kPictureGroup;
    default: return true;
    }
}

// The Word 97 opcode of a Word 6 sprm. One that has no counterpart gets an opcode of the right operand size.
uint16 SprmOpCode6to8(uint8 number);

// The Word 97 opcodes that a piece can name in seven bits; 0 for none.
extern const std::array<uint16, 128> rgsprmPrm;

// Takes the next sprm off a grpprl. Nothing at its end, and for a sprm that runs past its end.
std::optional<Sprm> ReadSPRM(ByteCursor& grpprl, uint16 nFib);

// Appends a Word 97 sprm whose operand is one or two bytes, as the opcode says.
void GetSprm(ByteWriter& grpprl, uint16 opcode, int32 operand);

// The longest start of a Word 97 grpprl that holds whole sprms and at most `maxSize` bytes.
ByteSpan CutGrpprl(ByteSpan grpprl, size_t maxSize);
