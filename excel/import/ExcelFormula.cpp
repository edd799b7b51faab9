/*
 * Reads FORMULA and SHRFMLA records and gives a formula's expression as text. A formula that
 * merely points to shared tokens has no expression until FixSharedFormula copies those tokens in
 * and moves their references to the formula's own cell; UnParse then works on that copy. The saved
 * result is kept as raw bits, which the result accessors take apart.
 */
#include "excel/import/ExcelFormula.h"

#include "excel/biff/BiffReader.h"
#include "excel/formula/ExcelToken.h"
#include "platform/support/Diagnostics.h"

TSharedFormula::TSharedFormula(TBiffReader& reader)
{
    fFirst.row = reader.ReadShort();
    fLast.row = reader.ReadShort();
    fFirst.column = uint8(reader.ReadChar());
    fLast.column = uint8(reader.ReadChar());
    reader.ReadShort();  // reserved
    fTokens = reader.ReadBytes(uint16(reader.ReadShort()));
}

bool TSharedFormula::Contains(TCellPosition cell) const
{
    return cell.row >= fFirst.row && cell.row <= fLast.row && cell.column >= fFirst.column
           && cell.column <= fLast.column;
}

TExcelFormula::TExcelFormula(TBiffReader& reader)
{
    fCell.row = reader.ReadShort();
    fCell.column = reader.ReadShort();
    fXFIndex = reader.ReadShort();
    fResult = std::bit_cast<uint64>(reader.ReadDouble());
    reader.ReadShort();  // options
    reader.ReadLong();   // the chain of calculation
    const ByteSpan tokens = reader.ReadBytes(uint16(reader.ReadShort()));
    // A copy, since FixSharedFormula replaces and edits the tokens, and the formula may wait while
    // later records are read.
    fTokens.assign(tokens.begin(), tokens.end());
    fVariableData = reader.ReadVariableData();

    TRACE("Formula Cell (row: %d, col: %d)\n", Row(), Column());
    TBiffReader::DumpBytes(fTokens);
    if (!fVariableData.empty()) {
        TRACE("Formula Variable Data\n");
        TBiffReader::DumpBytes(fVariableData);
    }
}

bool TExcelFormula::IsShared() const
{
    return !fTokens.empty() && fTokens.front() == kSharedFormulaToken;
}

std::optional<TCellPosition> TExcelFormula::Anchor() const
{
    // Starts past the type byte. On an empty or short token the cursor fails, and the answer is
    // none.
    ByteCursor in(fTokens, 1);
    const TCellPosition anchor = {in.U16(), in.U16()};
    return IsShared() && !in.Failed() ? std::optional(anchor) : std::nullopt;
}

bool TExcelFormula::HasExpression() const
{
    return fTokens.empty() || (!IsShared() && fTokens.front() != kTableToken);
}

bool TExcelFormula::FixSharedFormula(const TSharedFormula& shared, const TWorkBookGlobals& globals)
{
    const std::optional<TCellPosition> anchor = Anchor();
    // Without an anchor this gives true for a formula that has its own tokens, and false for a
    // pointer that is cut short.
    if (!anchor || !shared.Contains(*anchor))
        return !IsShared();

    fTokens.assign(shared.Tokens().begin(), shared.Tokens().end());
    TExcelToken token(globals);
    for (std::span<uint8> rest = fTokens; !rest.empty();) {
        const size_t size = token.Extract(rest);
        // A token that can't be read ends the walk, which could not move on; the references before
        // it are adjusted already.
        if (size == 0)
            break;
        token.AdjustSharedRefs(rest, Row(), Column());
        // The walk goes into the tokens that this one encloses, since they hold references too.
        rest = rest.subspan(size - token.SubExpression().size());
    }
    return true;
}

std::string TExcelFormula::UnParse(const TWorkBookGlobals& globals) const
{
    ByteCursor variableData(fVariableData);
    return '=' + TExcelToken(globals).EmitExpression(fTokens, variableData);
}

std::optional<FormulaResultType> TExcelFormula::ResultType() const
{
    // The top 16 bits mark a result that is no number. Low bytes of 0x070002 then mean type 2 and,
    // for ResultCode, code 7.
    if (fResult >> 48 != kNotANumberMark)
        return std::nullopt;
    return FormulaResultType(uint8(fResult));
}
