#pragma once

#include "excel/formula/FormulaSyntax.h"
#include "excel/formula/TokenTypes.h"
#include "platform/support/Bytes.h"

#include <string>
#include <utility>

class TEXTNamesTable;
class TEXTSheetsTable;
class TStringStack;
class TWorkBookGlobals;

// One token of a formula, which is a string of tokens in reverse Polish order. A token is either
// extracted from BIFF5 or BIFF8 bytes and emitted as the suite's formula text, or filled by the parser
// and written as BIFF5 bytes.
class TExcelToken {
public:
    // A formula's text is cut to this many bytes.
    static constexpr size_t kTextLimit = 16383;

    static constexpr int32 kMaxArguments = 0x7F;

    // The globals give the version and the names of things, and must outlive the token.
    explicit TExcelToken(const TWorkBookGlobals& globals);

    // Reads the token at the start of `bytes`, which must outlive it, and returns its size: 0 for one
    // that is unknown or cut short.
    size_t Extract(ByteSpan bytes);

    // The token's own text. Arrays and memory areas take their values from the variable data.
    std::string Emit(ByteCursor& variableData) const;

    // A whole token string as infix text, as far as it can be read. Parentheses appear only where
    // there are tokens for them.
    std::string EmitExpression(ByteSpan tokens, ByteCursor& variableData) const;

    // Appends the token and returns its size: 0 for one that cannot be written.
    size_t Write(ByteWriter& out) const;

    // Turns a relative reference of a shared formula, just extracted from `bytes`, into the ordinary
    // reference that it means in the given cell. Rewrites the bytes; false for any other token.
    bool AdjustSharedRefs(std::span<uint8> bytes, uint16 row, uint16 column);

    // Makes a reference absolute; true when that changed it.
    bool MakeAbsolute();

    int32 Type() const { return fType; }
    int32 BaseType() const;
    int32 NumArgs() const { return fArguments & kMaxArguments; }

    bool SimpleOperator() const { return fType >= kAddToken && fType <= kPercentToken; }
    bool IsBinaryOperator() const { return fType >= kAddToken && fType <= kRangeToken; }
    bool IsUnaryOperator() const { return fType >= kUnaryPlusToken && fType <= kPercentToken; }
    bool IsBooleanOperator() const { return fType >= kLessToken && fType <= kNotEqualToken; }
    bool IsOperand() const;
    bool HasSubExpression() const;
    bool IsFunction() const;

    // The tokens that this one encloses; they are the last of its bytes.
    ByteSpan SubExpression() const { return fSubExpression; }

    // The characters of a string, or the name of a function, a defined name or a first sheet.
    const std::string& Text() const { return fText; }

    uint16 FirstSheet() const { return fFirstSheet; }
    uint16 LastSheet() const { return fLastSheet; }

    // For the parser. The value is an integer, an error code, a boolean, a name's index plus 1 or the number
    // of a function.
    void SetType(int32 type) { fType = type; }
    void SetValue(uint16 value) { fValue = value; }
    void SetText(std::string text) { fText = std::move(text); }
    void SetNumArgs(int32 count) { fArguments = count; }
    void SetExternalIndex(int16 index) { fExternalIndex = index; }
    void SetString(std::string_view text);
    void SetNum(double number);
    void SetCell(TCellRef cell);
    void SetArea(TCellRef first, TCellRef last);

    // Makes the cell or area a 3-D one.
    void SetSheets(uint16 first, uint16 last);

private:
    bool ExtractBody(ByteCursor& in);
    void ExtractAttribute(ByteCursor& in);
    void ExtractFunction(ByteCursor& in);
    void ExtractSheets(ByteCursor& in);
    void ExtractCells(ByteCursor& in);
    std::string ExtractCharacters(ByteCursor& in, size_t count) const;

    bool IsArea() const;
    void WriteCells(ByteWriter& out) const;
    void WriteFunction(ByteWriter& out) const;

    void Apply(TStringStack& stack, std::string text) const;
    void ApplyFunction(TStringStack& stack, std::string name) const;
    std::string EmitSubExpression(ByteCursor& variableData) const;
    std::string EmitArray(ByteCursor& variableData) const;
    std::string EmitArrayValue(ByteCursor& variableData) const;
    std::string EmitFunctionName() const;
    std::string EmitDefinedName() const;
    std::string EmitExternalName() const;
    std::string EmitBiff5ExternalName() const;
    std::pair<const TEXTSheetsTable*, const TEXTNamesTable*> Biff5ExternalTables() const;
    std::string EmitCells() const;
    bool RefersToDeletedSheet() const;
    std::string EmitSheetPrefix() const;
    std::string EmitOwnSheets() const;
    std::string EmitSheetRange() const;

    const TWorkBookGlobals* fGlobals;
    bool fBiff8;
    int32 fDepth = 0;  // how many tokens enclose this one

    int32 fType = 0;
    uint16 fValue = 0;
    double fNumber = 0;
    std::string fText;
    ByteSpan fSubExpression;
    uint8 fArguments = 0;  // the top bit is a prompt flag
    uint8 fAttributes = 0;
    uint8 fSpaces = 0;

    // In BIFF5 negative for the sheets of this workbook; in BIFF8 the index of a sheet range.
    int16 fExternalIndex = 0;
    uint16 fFirstSheet = 0;
    uint16 fLastSheet = 0;
    TCellRef fFirst;
    TCellRef fLast;
};
