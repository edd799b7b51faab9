/*
 * Parses by recursive descent and writes operands before their operators, in reverse Polish order.
 * The scanner delivers one token at a time into fToken; ParseLevel handles binary operators,
 * ParseSignedOperand signs and percent, and ParsePrimary the rest, coming back to ParseExpression
 * for parentheses and arguments. The first error ends the whole parse, so nothing is undone on the
 * way out. ParseFormula resets the state that the steps share.
 */
#include "excel/formula/ExcelParser.h"

#include "excel/formula/Functions.h"
#include "excel/workbook/WorkBookGlobals.h"
#include "kit/shell/Assertion.h"
#include "platform/support/Diagnostics.h"

#include <limits>

namespace {

// Of parentheses and calls: more than a spreadsheet allows, and little for the stack.
constexpr int32 kMaxDepth = 128;

}  // namespace

TExcelParser::TExcelParser(const TWorkBookGlobals& globals, const TNameIndex& sheets)
    : fGlobals(globals), fSheets(sheets), fToken(globals)
{
}

status_t TExcelParser::ParseFormula(std::string_view text)
{
    fFormula.Clear();
    fDepth = 0;
    fUsedTables = false;
    InitScan(text);
    // The first Advance brings the '=', the second the first token of the expression. Demanding
    // kEndToken last rejects leftover text, as in =A1). After a failure fFormula may hold the
    // tokens written so far.
    const bool good = Advance() && fToken.Type() == kEqualToken && Advance() && ParseExpression()
                      && fToken.Type() == kEndToken;
    return good ? B_OK : B_ERROR;
}

bool TExcelParser::ParseExpression()
{
    TRACE("ParseExpression(%d): %.*s\n", fDepth, int(fRest.size()), fRest.data());
    if (++fDepth > kMaxDepth || !ParseLevel(kComparison))
        return false;
    fDepth--;
    TRACE("...parse complete(%d): %.*s\n", fDepth, int(fRest.size()), fRest.data());
    return true;
}

bool TExcelParser::AtOperatorOf(Level level) const
{
    return OperatorLevel() == level;
}

TExcelParser::Level TExcelParser::OperatorLevel() const
{
    switch (fToken.Type()) {
    case kConcatToken: return kConcatenation;
    case kAddToken:
    case kSubtractToken: return kAdditive;
    case kMultiplyToken:
    case kDivideToken: return kMultiplicative;
    case kPowerToken: return kPower;
    default: return fToken.IsBooleanOperator() ? kComparison : kOperand;
    }
}

// Operands joined by operators of the level or a higher one, where those of each level group from the left:
// the right operand of an operator takes in only those of higher levels.
bool TExcelParser::ParseLevel(Level level)
{
    if (!ParseSignedOperand())
        return false;
    // For 1-2*3, '-' asks for a right operand at kMultiplicative, which takes in 2*3, so the
    // result is 1 2 3 * -. In 1-2-3 the second '-' is too low for that inner call and is left to
    // this loop: 1 2 - 3 -.
    for (Level found = OperatorLevel(); found != kOperand && found >= level; found = OperatorLevel()) {
        // Kept because parsing the right operand moves fToken on.
        const int32 type = fToken.Type();
        if (!Advance() || !ParseLevel(Level(found + 1)) || !AddOperator(type))
            return false;
    }
    return true;
}

bool TExcelParser::ParseSignedOperand()
{
    size_t minusSigns = 0;
    while (AtOperatorOf(kAdditive)) {
        minusSigns += fToken.Type() == kSubtractToken ? 1 : 0;
        if (!Advance())
            return false;
    }

    // Signs cancel in pairs before a number or a cell. Before anything else one pair stays, since that
    // is how a formula turns truth values and texts into numbers: SUMPRODUCT(--(A1..A9>0)).
    const int32 type = fToken.Type();
    // Decided before ParsePrimary, which gives a cell token another class. So --5 writes just 5,
    // ---5 one minus, and --(A1) two.
    const bool cancel = type == kIntegerToken || type == kNumberToken || type == kCellToken;
    size_t negations = minusSigns % 2;
    if (negations == 0 && minusSigns > 0 && !cancel)
        negations = 2;

    if (!ParsePrimary() || !Advance())
        return false;
    // The signs are written before a following ^ is looked at, so -2^2 is the square of -2.
    for (; negations > 0; negations--)
        AddOperator(kUnaryMinusToken);
    while (fToken.Type() == kPercentToken) {
        if (!AddOperator(kPercentToken) || !Advance())
            return false;
    }
    return true;
}

// Stops on the primary's last token.
bool TExcelParser::ParsePrimary()
{
    switch (fToken.Type()) {
    case kParenthesisToken:
        // The token follows its contents and only records that there were parentheses, since the
        // order of the tokens already fixes the calculation.
        return Advance() && ParseExpression() && fToken.Type() == kCloseParenthesisToken
               && AddOperator(kParenthesisToken);
    case kCellToken: fToken.SetType(ValueClass(kCellToken)); [[fallthrough]];
    case kStringToken:
    case kErrorToken:
    case kBooleanToken:
    case kIntegerToken:
    case kNumberToken:
    case kAreaToken: return AddTokenToFormula(fToken);
    case kNameToken:
        if (AddName(fToken.Text(), ValueClass(kNameToken), false))
            return true;
        TRACE("Defined name - not found!\n");
        return false;
    case k3DCellToken:
    case k3DAreaToken: return AddSheetReference();
    case kVariableFunctionToken: return ParseFunction();
    default: return false;
    }
}

bool TExcelParser::ParseFunction()
{
    // A copy, because the arguments pass through fToken while the function's own token is written
    // after them.
    TExcelToken function = fToken;
    const int16 number = ExcelFunctionIndex(function.Text());
    function.SetValue(number);
    int32 count = 0;
    if (number == kUserFunction) {
        // The name goes in ahead of the arguments and counts as the first of them, so a call with
        // two arguments states a count of three.
        if (!AddName(function.Text(), kNameToken, true)) {
            TRACE("User function - name not found!\n");
            return false;
        }
        count++;
    }
    if (!Advance() || !ParseArguments(count) || count > TExcelToken::kMaxArguments)
        return false;
    function.SetNumArgs(count);
    return AddTokenToFormula(function);
}

bool TExcelParser::ParseArguments(int32& count)
{
    if (fToken.Type() == kCloseParenthesisToken)
        return true;
    do {
        // An argument that is left empty counts even at the end: VLOOKUP(A1,B1..C9,2,) asks for an
        // exact match, and without its last comma for a near one.
        const bool missing = fToken.Type() == kCommaToken || fToken.Type() == kCloseParenthesisToken;
        if (!(missing ? AddOperator(kMissingArgumentToken) : ParseExpression()))
            return false;
        count++;
        if (fToken.Type() == kCloseParenthesisToken)
            return true;
    } while (fToken.Type() == kCommaToken && Advance());
    return false;
}

bool TExcelParser::AddName(std::string_view name, int32 type, bool isFunction)
{
    fUsedTables = true;
    const TNamesTable& names = fGlobals.NamesTable();
    std::optional<int32> index = isFunction ? names.FindFunction(name) : names.FindName(name);
    // A call may make a function of a name without a definition.
    if ((!index || isFunction) && fNeeds) {
        fNeeds->names.push_back({std::string(name), isFunction});
        // While needs are collected, a missing name gets index 0 so that the rest of the formula
        // is still read.
        index = index.value_or(0);
    }
    // The token numbers names from 1 in 16 bits, so 65534 is the highest index that fits.
    if (!index || *index >= std::numeric_limits<uint16>::max())
        return false;
    TExcelToken token(fGlobals);
    token.SetType(type);
    token.SetValue(*index + 1);
    return AddTokenToFormula(token);
}

bool TExcelParser::AddSheetReference()
{
    fUsedTables = true;
    const TEXTSheetsTable* ofSheet = fGlobals.SheetEXTRefs();
    // The sheet's own table takes the place of the workbook's if there is one. The text is the
    // first sheet's name, also for a range of sheets.
    std::optional<int32> index = (ofSheet ? *ofSheet : fGlobals.EXTSheetsTable()).FindName(fToken.Text());
    if (fNeeds) {
        fNeeds->sheets.push_back(fToken.FirstSheet());
        fNeeds->sheets.push_back(fToken.LastSheet());
        index = index.value_or(0);
    }
    if (!index) {
        TRACE("3d sheet name - not found!\n");
        return false;
    }
    // BIFF5 marks a reference within the same workbook by a negative index counted from 1: table
    // index 0 becomes -1.
    fToken.SetExternalIndex(-(*index + 1));
    return AddTokenToFormula(fToken);
}

bool TExcelParser::AddOperator(int32 type)
{
    TExcelToken token(fGlobals);
    token.SetType(type);
    return AddTokenToFormula(token);
}

bool TExcelParser::MakeAbsolute()
{
    const ByteBuffer relative = fFormula.Take();
    bool changed = false;
    TExcelToken token(fGlobals);
    for (ByteSpan rest = relative; !rest.empty();) {
        const size_t size = token.Extract(rest);
        ASSERT(size > 0);
        if (token.MakeAbsolute()) {
            token.Write(fFormula);
            changed = true;
        } else {
            // Copied as it stands: Extract does not bring back the function name by which
            // WriteFunction knows SUBTOTAL, so writing the token anew could change it.
            fFormula.Bytes(rest.first(size));
        }
        rest = rest.subspan(size);
    }
    return changed;
}
