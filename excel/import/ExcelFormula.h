#pragma once

#include "excel/biff/Records.h"
#include "platform/support/Bytes.h"

#include <optional>
#include <string>
#include <utility>

class TBiffReader;
class TWorkBookGlobals;

struct TCellPosition {
    uint16 row = 0;
    uint16 column = 0;

    bool operator<(TCellPosition other) const
    {
        return std::pair(row, column) < std::pair(other.row, other.column);
    }
};

// A SHRFMLA record: the tokens that the formulas of a range of cells have in common.
class TSharedFormula {
public:
    // The tokens last as long as the reader.
    explicit TSharedFormula(TBiffReader& reader);

    TCellPosition FirstCell() const { return fFirst; }
    bool Contains(TCellPosition cell) const;
    ByteSpan Tokens() const { return fTokens; }

private:
    TCellPosition fFirst;
    TCellPosition fLast;
    ByteSpan fTokens;
};

// A FORMULA record: a cell, its tokens, and the result that it had when the workbook was saved.
class TExcelFormula {
public:
    explicit TExcelFormula(TBiffReader& reader);

    uint16 Row() const { return fCell.row; }
    uint16 Column() const { return fCell.column; }
    uint16 XFIndex() const { return fXFIndex; }
    size_t TokenBytes() const { return fTokens.size(); }

    // Whether the tokens only point to those of a shared formula or of an array formula.
    bool IsShared() const;

    // The cell that they point to; none when they do not, or are cut short.
    std::optional<TCellPosition> Anchor() const;

    // False while the tokens only point elsewhere, which those of a table always do.
    bool HasExpression() const;

    // Takes the shared tokens, moved to this cell, if the shared formula's range holds the anchor.
    // True when the formula is not a shared one afterwards.
    bool FixSharedFormula(const TSharedFormula& shared, const TWorkBookGlobals& globals);

    // "=" and the expression.
    std::string UnParse(const TWorkBookGlobals& globals) const;

    // The result is a number unless it has one of the other types.
    std::optional<FormulaResultType> ResultType() const;
    double ResultNumber() const { return std::bit_cast<double>(fResult); }
    uint8 ResultCode() const { return uint8(fResult >> 16); }
    const std::string& ResultText() const { return fResultText; }
    void SetResultText(std::string text) { fResultText = std::move(text); }

private:
    TCellPosition fCell;
    uint16 fXFIndex;
    uint64 fResult;
    std::string fResultText;
    ByteBuffer fTokens;
    ByteBuffer fVariableData;
};
