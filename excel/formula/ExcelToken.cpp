/*
 * Converts one formula token between its bytes and its fields. Extract reads the layout of the
 * version that the globals name, and Write appends a token; both return its size, or 0 if that
 * failed, and both switch on BaseType, so one case serves all classes of a type. The Set methods
 * fill a token for the parser, while AdjustSharedRefs and MakeAbsolute change references that are
 * already there. Fields that a type does not use may still hold an earlier token's values, so the
 * type must be looked at first.
 */
#include "excel/formula/ExcelToken.h"

#include "excel/biff/Records.h"
#include "excel/biff/Text.h"
#include "excel/formula/Functions.h"
#include "excel/workbook/WorkBookGlobals.h"
#include "platform/support/Diagnostics.h"

#include <cmath>
#include <limits>

namespace {

// BIFF5 keeps these flags in the row word of a reference, BIFF8 in the column word.
constexpr uint16 kRowRelative = 0x8000;
constexpr uint16 kColumnRelative = 0x4000;
constexpr uint16 kPositionMask = 0x3FFF;

// Reserved bytes.
constexpr size_t kArrayPadding = 7;
constexpr size_t kMemoryAreaPadding = 4;
constexpr size_t kBiff5SheetPadding = 8;
constexpr size_t kBiff5NamePadding = 12;
constexpr size_t kBiff8NamePadding = 2;

uint16 RelativeFlags(TCellRef cell)
{
    return (cell.rowRelative ? kRowRelative : 0) | (cell.columnRelative ? kColumnRelative : 0);
}

void TakeRelativeFlags(TCellRef& cell, uint16& word)
{
    // The word is the row or column field of this same cell, and loses its flags last: 0xC004 sets
    // both flags and leaves position 4.
    cell.rowRelative = word & kRowRelative;
    cell.columnRelative = word & kColumnRelative;
    word &= kPositionMask;
}

}  // namespace

TExcelToken::TExcelToken(const TWorkBookGlobals& globals)
    : fGlobals(&globals), fBiff8(IsBiff8Version(globals.Version()))
{
}

int32 TExcelToken::BaseType() const
{
    constexpr int32 kValueOrArrayClass = 0x40;
    constexpr int32 kReferenceClass = 0x20;
    constexpr int32 kBaseMask = 0x3F;
    // Folds the value and array classes into the reference class: 0x44 and 0x64 both become 0x24.
    // Types below 0x40 pass unchanged.
    return (fType & kValueOrArrayClass ? fType | kReferenceClass : fType) & kBaseMask;
}

bool TExcelToken::IsOperand() const
{
    constexpr TokenType kOperands[] = {
        kMissingArgumentToken, kStringToken,       kErrorToken,     kBooleanToken,   kIntegerToken,
        kNumberToken,          kArrayToken,        kNameToken,      kCellToken,      kAreaToken,
        kMemoryAreaToken,      kMemoryErrorToken,  kCellErrorToken, kAreaErrorToken, kRelativeCellToken,
        kRelativeAreaToken,    kExternalNameToken, k3DCellToken,    k3DAreaToken,    k3DCellErrorToken,
        k3DAreaErrorToken};
    // A base type has six bits, so the operands make one mask, tested for every token of every formula.
    constexpr uint64 kOperandMask = [&] {
        uint64 mask = 0;
        for (const TokenType type : kOperands)
            mask |= uint64(1) << type;
        return mask;
    }();
    return (kOperandMask >> BaseType()) & 1;
}

bool TExcelToken::HasSubExpression() const
{
    const int32 base = BaseType();
    return base == kNoMemoryToken || base == kMemoryFunctionToken || base == kRelativeMemoryAreaToken
           || base == kRelativeNoMemoryToken;
}

bool TExcelToken::IsFunction() const
{
    // A SUM of one argument may be stored as an attribute token. fAttributes counts only for that
    // type, since other tokens leave it as it was.
    const int32 base = BaseType();
    return base == kFunctionToken || base == kVariableFunctionToken
           || (base == kAttributeToken && (fAttributes & kSumAttribute));
}

// Decides how many corners are read and written, so an area type missing here would shift
// everything after it in the formula.
bool TExcelToken::IsArea() const
{
    const int32 base = BaseType();
    return base == kAreaToken || base == kAreaErrorToken || base == kRelativeAreaToken || base == k3DAreaToken
           || base == k3DAreaErrorToken;
}

size_t TExcelToken::Extract(ByteSpan bytes)
{
    ByteCursor in(bytes);
    fType = in.U8();
    fValue = 0;
    fSubExpression = {};
    if (!SimpleOperator() && !ExtractBody(in)) {
        TRACE("\nUnknown token type %#2hx\n", uint16(fType));
        return 0;
    }
    // The reads are not checked one by one; running past the end of the bytes shows only here.
    return in.Failed() ? 0 : in.Position();
}

bool TExcelToken::ExtractBody(ByteCursor& in)
{
    switch (BaseType()) {
    case kParenthesisToken:
    case kMissingArgumentToken: break;
    // The braces fix the order of the two reads: row, then column.
    case kSharedFormulaToken: fFirst = {.row = in.U16(), .column = in.U16()}; break;
    case kStringToken: fText = ExtractCharacters(in, in.U8()); break;
    case kAttributeToken: ExtractAttribute(in); break;
    case kErrorToken:
    case kBooleanToken: fValue = in.U8(); break;
    case kIntegerToken: fValue = in.U16(); break;
    case kNumberToken: fNumber = in.F64(); break;
    case kArrayToken: in.Skip(kArrayPadding); break;
    case kFunctionToken:
    case kVariableFunctionToken: ExtractFunction(in); break;
    case kExternalNameToken:
        fExternalIndex = in.I16();
        in.Skip(fBiff8 ? 0 : kBiff5SheetPadding);
        [[fallthrough]];
    case kNameToken:
        fValue = in.U16();
        in.Skip(fBiff8 ? kBiff8NamePadding : kBiff5NamePadding);
        break;
    case k3DCellToken:
    case k3DAreaToken:
    case k3DCellErrorToken:
    case k3DAreaErrorToken: ExtractSheets(in); [[fallthrough]];
    case kCellToken:
    case kAreaToken:
    case kCellErrorToken:
    case kAreaErrorToken:
    case kRelativeCellToken:
    case kRelativeAreaToken: ExtractCells(in); break;
    case kMemoryAreaToken:
    case kMemoryErrorToken:
    case kNoMemoryToken: in.Skip(kMemoryAreaPadding); [[fallthrough]];
    case kMemoryFunctionToken:
    case kRelativeMemoryAreaToken:
    case kRelativeNoMemoryToken: fSubExpression = in.Bytes(in.U16()); break;
    default: return false;
    }
    return true;
}

void TExcelToken::ExtractAttribute(ByteCursor& in)
{
    fAttributes = in.U8();
    const uint16 data = in.U16();
    // A table of offsets follows, with one entry more than data says: for 3 choices, 4 entries of
    // 2 bytes, so 8 bytes are skipped.
    if (fAttributes & kChooseAttribute)
        in.Skip((data + 1) * sizeof(uint16));
    fArguments = fAttributes & kSumAttribute ? 1 : 0;
    fSpaces = fAttributes & kSpaceAttribute ? data >> 8 : 0;
}

void TExcelToken::ExtractFunction(ByteCursor& in)
{
    const bool counted = BaseType() == kVariableFunctionToken;
    fArguments = counted ? in.U8() : 0;
    fValue = in.U16();
    if (counted)
        return;

    // The fixed form stores no count, so it comes from the function table. For an unknown
    // function, or one with a variable count, it stays 0.
    const TBuiltInFunction* function = BuiltInFunction(fValue);
    if (!function)
        TRACE("ExtractFuncToken: unknown builtin function!\n");
    else if (function->args == kVariableArgs)
        TRACE("ExtractFuncToken: builtin function has -1 args count!\n");
    else
        fArguments = function->args;
}

void TExcelToken::ExtractSheets(ByteCursor& in)
{
    fExternalIndex = in.I16();
    if (fBiff8)
        return;
    in.Skip(kBiff5SheetPadding);
    fFirstSheet = in.U16();
    fLastSheet = in.U16();
}

void TExcelToken::ExtractCells(ByteCursor& in)
{
    // Both rows precede both columns. The last corner of a single cell is set to zero, so that
    // nothing of an earlier area survives in it.
    const bool area = IsArea();
    fFirst.row = in.U16();
    fLast.row = area ? in.U16() : 0;
    fFirst.column = fBiff8 ? in.U16() : in.U8();
    fLast.column = !area ? 0 : fBiff8 ? in.U16() : in.U8();
    for (TCellRef* cell : {&fFirst, &fLast})
        TakeRelativeFlags(*cell, fBiff8 ? cell->column : cell->row);
}

std::string TExcelToken::ExtractCharacters(ByteCursor& in, size_t count) const
{
    if (!fBiff8)
        return DecodeText(fGlobals->TextConversion(), AsText(in.Bytes(count)));
    // In BIFF8 a flag byte comes first and the count is of characters: 3 wide ones take 6 bytes.
    // Narrow ones are the low bytes of UTF-16 units, which equal ISO 8859-1.
    if (in.U8() & kStringIsWide)
        return DecodeText(B_UNICODE_LE_CONVERSION, AsText(in.Bytes(count * sizeof(char16_t))));
    return DecodeText(B_ISO1_CONVERSION, AsText(in.Bytes(count)));
}

size_t TExcelToken::Write(ByteWriter& out) const
{
    const size_t start = out.Size();
    switch (SimpleOperator() ? kParenthesisToken : BaseType()) {
    case kParenthesisToken:
    case kMissingArgumentToken: out.U8(fType); break;
    case kStringToken:
        // The length is stored in one byte and counts converted bytes, so the limit is tested
        // after the conversion. A longer text writes nothing, and the returned 0 makes the parser
        // reject the formula.
        if (const std::string bytes = ConvertText(fText); bytes.size() <= kBiff5TextLimit)
            out.U8(kStringToken).U8(bytes.size()).Text(bytes);
        break;
    case kErrorToken: out.U8(kErrorToken).U8(fValue); break;
    case kBooleanToken: out.U8(kBooleanToken).U8(fValue != 0); break;
    case kIntegerToken: out.U8(kIntegerToken).U16(fValue); break;
    case kNumberToken: out.U8(kNumberToken).F64(fNumber); break;
    case kFunctionToken:
    case kVariableFunctionToken: WriteFunction(out); break;
    case kNameToken: out.U8(fType).U16(fValue).Zeros(kBiff5NamePadding); break;
    case kCellToken:
    case kAreaToken: WriteCells(out.U8(fType)); break;
    case k3DCellToken:
    case k3DAreaToken:
        out.U8(BaseType()).I16(fExternalIndex).Zeros(kBiff5SheetPadding).U16(fFirstSheet).U16(fLastSheet);
        WriteCells(out);
        break;
    default: TRACE("\nUnsupported token type %#2hx\n", uint16(fType));
    }
    return out.Size() - start;
}

void TExcelToken::WriteFunction(ByteWriter& out) const
{
    // Other programs know SUBTOTAL only with a variable count, and without it take every operand before.
    const uint16 number = fValue;
    const TBuiltInFunction* function = BuiltInFunction(number);
    // The fixed form has no room for a count, so it serves only when the count equals the table's.
    // Otherwise, also for a number without a table entry, the count is written.
    if (function && function->args == NumArgs() && fText != "SUBTOTAL")
        out.U8(ValueClass(kFunctionToken));
    else
        out.U8(ValueClass(kVariableFunctionToken)).U8(fArguments);
    out.U16(number);
}

// Follows the version, because AdjustSharedRefs puts the result back among tokens of that layout.
void TExcelToken::WriteCells(ByteWriter& out) const
{
    const TCellRef corners[] = {fFirst, fLast};
    const std::span cells(corners, IsArea() ? 2 : 1);
    // For an area from A1 to B9 with all parts relative, BIFF5 gets the rows 0xC000 and 0xC008,
    // then the columns 0 and 1.
    for (const TCellRef& cell : cells)
        out.U16(fBiff8 ? cell.row : cell.row | RelativeFlags(cell));
    for (const TCellRef& cell : cells) {
        if (fBiff8)
            out.U16(cell.column | RelativeFlags(cell));
        else
            out.U8(cell.column);
    }
}

bool TExcelToken::AdjustSharedRefs(std::span<uint8> bytes, uint16 row, uint16 column)
{
    if (BaseType() != kRelativeCellToken && BaseType() != kRelativeAreaToken)
        return false;

    // A negative offset is stored in two's complement, so the sum wraps around to the right place.
    for (TCellRef* cell : {&fFirst, &fLast}) {
        // In BIFF5 an offset of -1 is stored as row 16383; from row 10 it gives 16393 % 16384 = 9.
        // BIFF8 rows fill 16 bits and wrap by themselves.
        if (cell->rowRelative)
            cell->row = fBiff8 ? cell->row + row : (cell->row + row) % kBiff5Rows;
        if (cell->columnRelative)
            cell->column = (cell->column + column) % kBiffColumns;
    }
    // Relative cells and areas lie equally far above the plain types, so one subtraction serves
    // both and keeps the class: 0x4C becomes 0x44.
    fType -= kRelativeCellToken - kCellToken;

    ByteWriter adjusted;
    WriteCells(adjusted.U8(fType));
    // The token keeps its size and is overwritten in place, so the bytes must begin at this token
    // and hold all of it.
    std::ranges::copy(adjusted.Span(), bytes.begin());
    return true;
}

bool TExcelToken::MakeAbsolute()
{
    const int32 base = BaseType();
    if (base != kCellToken && base != kAreaToken && base != k3DCellToken && base != k3DAreaToken)
        return false;
    // Taken before the flags are cleared. The last corner counts only for areas, since SetCell
    // leaves an old one in place.
    const bool changed = RelativeFlags(fFirst) || (IsArea() && RelativeFlags(fLast));
    for (TCellRef* cell : {&fFirst, &fLast})
        cell->rowRelative = cell->columnRelative = false;
    return changed;
}

void TExcelToken::SetString(std::string_view text)
{
    fType = kStringToken;
    fText = text;
}

void TExcelToken::SetNum(double number)
{
    // 5 and 65535 become integer tokens; 5.5, -1 and 65536 stay doubles, as does NaN, which fails
    // these comparisons.
    const bool fits =
        number >= 0 && number <= std::numeric_limits<uint16>::max() && number == std::floor(number);
    fType = fits ? kIntegerToken : kNumberToken;
    fValue = fits ? uint16(number) : 0;
    fNumber = number;
}

void TExcelToken::SetCell(TCellRef cell)
{
    fType = kCellToken;
    fFirst = cell;
}

void TExcelToken::SetArea(TCellRef first, TCellRef last)
{
    fType = kAreaToken;
    fFirst = first;
    fLast = last;
}

void TExcelToken::SetSheets(uint16 first, uint16 last)
{
    fType = IsArea() ? k3DAreaToken : k3DCellToken;
    fFirstSheet = first;
    fLastSheet = last;
}
