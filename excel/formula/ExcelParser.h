#pragma once

#include "excel/formula/ExcelToken.h"
#include "excel/workbook/NameIndex.h"
#include "platform/support/Errors.h"

#include <vector>

// Turns the suite's formula text into BIFF5 tokens. A parser may serve one text after another.
//
// From the lowest precedence to the highest: comparisons, &, + and -, * and /, ^, then signs and %.
// Blanks, array constants and quotes inside strings are not accepted. The defined names, add-in
// functions and other sheets that a formula uses must be in the workbook's tables beforehand.
class TExcelParser {
public:
    // What a formula needs of the workbook's tables, in the order in which it names them.
    struct TNeeds {
        struct Name {
            std::string text;
            bool isFunction;  // an add-in function, by its upper-case name
        };
        std::vector<Name> names;
        std::vector<uint16> sheets;  // among the spreadsheet sheets
    };

    // `sheets` numbers the document's spreadsheet sheets by name. Both must outlive the parser.
    TExcelParser(const TWorkBookGlobals& globals, const TNameIndex& sheets);

    // Parses a text that begins with '='; B_OK or B_ERROR. The tokens of an earlier text are dropped.
    [[nodiscard]] status_t ParseFormula(std::string_view text);

    // The tokens, after a successful parse. They need no variable data.
    ByteSpan Formula() const { return fFormula.Span(); }

    // Whether the last parse looked a defined name, an add-in function or another sheet up in the workbook's
    // tables. Nothing else in its tokens depends on them.
    bool UsedTables() const { return fUsedTables; }

    // From now on the parse takes the names and add-in functions that the tables lack as known, and
    // lists them with every sheet that a formula refers to. Its tokens are then of no use.
    void CollectNeeds(TNeeds& needs) { fNeeds = &needs; }

    // Makes every reference in the tokens absolute; true when that changed any.
    bool MakeAbsolute();

    // The scanner on its own. The text must outlive the scan, which ends with a kEndToken or with
    // B_ERROR.
    void InitScan(std::string_view text) { fRest = text; }
    [[nodiscard]] status_t ScanToken(TExcelToken& token);

private:
    // The binary operators, from the lowest precedence.
    enum Level { kComparison, kConcatenation, kAdditive, kMultiplicative, kPower, kOperand };

    // All of these answer whether the text was good so far.
    bool ScanPunctuation(TExcelToken& token);
    bool ScanError(TExcelToken& token);
    bool ScanString(TExcelToken& token);
    bool ScanWord(TExcelToken& token);
    bool ScanCells(TExcelToken& token, TCellRef first);
    bool ScanName(TExcelToken& token);
    bool AtSheetPrefix() const;
    bool ScanSheetReference(TExcelToken& token, int32 firstSheet);

    bool Advance() { return ScanToken(fToken) == B_OK; }
    bool ParseExpression();
    bool ParseLevel(Level level);
    bool ParseSignedOperand();
    bool ParsePrimary();
    bool ParseFunction();
    bool ParseArguments(int32& count);
    bool AddName(std::string_view name, int32 type, bool isFunction);
    bool AddSheetReference();
    bool AddOperator(int32 type);
    bool AddTokenToFormula(const TExcelToken& token) { return token.Write(fFormula) > 0; }

    bool AtOperatorOf(Level level) const;
    Level OperatorLevel() const;  // of the token, when it is a binary operator; otherwise kOperand

    const TWorkBookGlobals& fGlobals;
    const TNameIndex& fSheets;
    std::string_view fRest;  // of the text, after fToken
    TExcelToken fToken;
    ByteWriter fFormula;
    int32 fDepth = 0;
    bool fUsedTables = false;
    TNeeds* fNeeds = nullptr;
};
