// The half of TExcelToken that turns tokens into the suite's formula text.

#include "excel/biff/BiffReader.h"
#include "excel/biff/Text.h"
#include "excel/formula/Constants.h"
#include "excel/formula/ExcelToken.h"
#include "excel/formula/Functions.h"
#include "excel/formula/StringStack.h"
#include "excel/workbook/WorkBookGlobals.h"

namespace {

// Tokens enclose each other only a few deep; a file must not be able to exhaust the stack.
constexpr int32 kMaxDepth = 32;

constexpr uint16 kDeletedSheet = 0xFFFF;

std::string Quoted(const std::string& text)
{
    return '"' + text + '"';
}

std::string NameOrNothing(const std::string* name)
{
    return name ? EmitName(*name) : std::string();
}

// Functions newer than the file format are add-ins named with a prefix. Those that BIFF knows by
// number after all, such as ERROR.TYPE, are given their own names, so that they are written by number.
// The newer CONCAT joins ranges, which the old function that the suite calls so does not.
std::string FunctionForAddIn(std::string name)
{
    constexpr std::string_view kNewerFunction = "_xlfn.";
    constexpr std::string_view kNewerConcat = "CONCAT";

    std::string_view text = name;
    const std::optional<std::string> addIn = TakeName(text);
    if (!addIn || !text.empty() || !addIn->starts_with(kNewerFunction))
        return name;
    std::string builtIn = addIn->substr(kNewerFunction.size());
    const bool known = !builtIn.empty() && builtIn.front() >= 'A' && builtIn.front() <= 'Z'
                       && builtIn != kNewerConcat && ExcelFunctionIndex(builtIn) != kUserFunction;
    return known ? builtIn : name;
}

// Another book is named as in BIFF8: "[folder/book]" for the book, "[folder/book]sheet!" for one of its
// sheets. A BIFF5 path puts the book's name between brackets where a sheet's name follows it, as
// "folder/[book]sheet".
std::string OtherBookPrefix(std::string path)
{
    const size_t close = path.rfind(']');
    const size_t open = close == std::string::npos ? close : path.rfind('[', close);
    if (open == std::string::npos)
        return '[' + path + ']';
    const std::string sheet = path.substr(close + 1);
    path.erase(close).erase(open, 1);
    return '[' + path + ']' + (sheet.empty() ? "" : sheet + '!');
}

// A BIFF5 EXTERNSHEET name begins with what it refers to: another book by its encoded path, or a sheet
// of this one. The formula's own sheet, this workbook itself and its add-ins need no prefix. Anything else
// is a link to another program.
std::string Biff5SheetPrefix(std::string_view name)
{
    constexpr char kOtherBook = 0x01;
    constexpr char kOwnSheet = 0x02;
    constexpr char kSheetOfThisBook = 0x03;
    constexpr char kThisBook = 0x04;
    constexpr std::string_view kAddIns = ":";

    // The add-ins' mark may stand alone or as the path.
    if (name == kAddIns || (name.starts_with(kOtherBook) && name.substr(1) == kAddIns))
        return {};
    if (name.starts_with(kOtherBook))
        return OtherBookPrefix(TBiffReader::DecodeFileName(name));
    if (name.starts_with(kSheetOfThisBook))
        return EmitName(name.substr(1)) + '!';
    if (name.starts_with(kOwnSheet) || name.starts_with(kThisBook))
        return {};
    return '[' + TBiffReader::DecodeFileName(name) + ']';
}

std::string SheetRange(const std::string& first, const std::string& last, bool several)
{
    return several ? first + ':' + last + '!' : first + '!';
}

}  // namespace

std::string TExcelToken::EmitExpression(ByteSpan tokens, ByteCursor& variableData) const
{
    TExcelToken token(*fGlobals);
    token.fDepth = fDepth + 1;

    TStringStack stack;
    while (!tokens.empty() && stack.Length() <= kTextLimit) {
        const size_t size = token.Extract(tokens);
        if (size == 0)
            break;
        tokens = tokens.subspan(size);
        token.Apply(stack, token.Emit(variableData));
    }

    // Most formulas leave one text, which is taken as it is.
    std::string text = stack.Size() == 1 ? stack.Pop() : std::string();
    for (size_t i = 0; i < stack.Size(); i++)
        text += stack.ItemAt(i);
    text.resize(CutText(text, kTextLimit).size());
    return text;
}

// Does to the texts on the stack what the token does to values.
void TExcelToken::Apply(TStringStack& stack, std::string text) const
{
    // An operator joins its operands where the first of them lies.
    if (BaseType() == kParenthesisToken) {
        stack.Prepend("(");
        stack.Append(")");
    } else if (IsUnaryOperator()) {
        if (fType == kPercentToken)
            stack.Append(text);
        else
            stack.Prepend(text);
    } else if (IsBinaryOperator()) {
        const std::string right = stack.Pop();
        stack.Append(text);
        stack.Append(right);
    } else if (IsFunction()) {
        ApplyFunction(stack, std::move(text));
    } else if (IsOperand() || HasSubExpression() || BaseType() == kSharedFormulaToken) {
        stack.Push(std::move(text));
    }
}

void TExcelToken::ApplyFunction(TStringStack& stack, std::string name) const
{
    const size_t bottom = stack.Size() - std::min<size_t>(NumArgs(), stack.Size());
    size_t first = bottom;
    if (fValue == kUserFunction && first < stack.Size())
        name = FunctionForAddIn(stack.ItemAt(first++));

    size_t length = name.size() + 2 + stack.Size() - first;
    for (size_t i = first; i < stack.Size(); i++)
        length += stack.ItemAt(i).size();
    std::string call = std::move(name);
    call.reserve(length);
    call += '(';
    for (size_t i = first; i < stack.Size(); i++)
        (i == first ? call : call += ',') += stack.ItemAt(i);
    call += ')';
    stack.Truncate(bottom);
    stack.Push(std::move(call));
}

std::string TExcelToken::Emit(ByteCursor& variableData) const
{
    if (SimpleOperator())
        return std::string(kOperatorNames[fType - kAddToken]);

    switch (BaseType()) {
    case kSharedFormulaToken:
        return "SHARED_FORMULA(" + std::to_string(fFirst.row) + ',' + std::to_string(fFirst.column) + ')';
    case kStringToken: return Quoted(fText);
    case kAttributeToken: return IsFunction() ? "SUM" : std::string(fSpaces, ' ');
    case kErrorToken: return std::string(ErrorText(fValue));
    case kBooleanToken: return std::string(BooleanText(fValue != 0));
    case kIntegerToken: return std::to_string(fValue);
    case kNumberToken: return NumberText(fNumber);
    case kArrayToken: return EmitArray(variableData);
    case kFunctionToken:
    case kVariableFunctionToken: return EmitFunctionName();
    case kNameToken: return EmitDefinedName();
    case kExternalNameToken: return EmitExternalName();
    case kCellToken:
    case kAreaToken:
    case kRelativeCellToken:
    case kRelativeAreaToken: return EmitCells();
    case k3DCellToken:
    case k3DAreaToken:
        return RefersToDeletedSheet() ? std::string(ErrorText(kReferenceError))
                                      : EmitSheetPrefix() + EmitCells();
    case kCellErrorToken:
    case kAreaErrorToken:
    case k3DCellErrorToken:
    case k3DAreaErrorToken: return std::string(ErrorText(kReferenceError));
    default: return EmitSubExpression(variableData);
    }
}

std::string TExcelToken::EmitSubExpression(ByteCursor& variableData) const
{
    if (BaseType() == kMemoryAreaToken) {
        const size_t rectangleSize = fBiff8 ? 8 : 6;
        variableData.Skip(variableData.U16() * rectangleSize);
    }
    return fSubExpression.empty() || fDepth > kMaxDepth ? "" : EmitExpression(fSubExpression, variableData);
}

std::string TExcelToken::EmitArray(ByteCursor& variableData) const
{
    if (variableData.AtEnd())
        return "{?}";

    const int32 bias = fBiff8 ? 1 : 0;
    const int32 columns = std::max(variableData.U8() + bias, 1);
    const int32 rows = variableData.U16() + bias;

    std::string text = "{";
    for (int32 i = 0; i < columns * rows && text.size() <= kTextLimit; i++) {
        const std::string value = EmitArrayValue(variableData);
        if (variableData.Failed())
            break;
        text.append(i == 0 ? "" : i % columns == 0 ? ";" : ",").append(value);
    }
    return text + '}';
}

std::string TExcelToken::EmitArrayValue(ByteCursor& variableData) const
{
    constexpr uint8 kNumberValue = 1;
    constexpr uint8 kStringValue = 2;

    switch (variableData.U8()) {
    case kNumberValue: return NumberText(variableData.F64());
    case kStringValue:
        return Quoted(ExtractCharacters(variableData, fBiff8 ? variableData.U16() : variableData.U8()));
    default: variableData.Skip(sizeof(double)); return {};
    }
}

std::string TExcelToken::EmitFunctionName() const
{
    if (const TBuiltInFunction* function = BuiltInFunction(fValue))
        return std::string(function->name);
    return (BaseType() == kFunctionToken ? "Func" : "FuncV") + std::to_string(int16(fValue));
}

std::string TExcelToken::EmitDefinedName() const
{
    return NameOrNothing(fGlobals->NamesTable().Name(fValue - 1));
}

// A name of another book that cannot be told by its book is an error: by itself it would name one of this
// workbook, often the very name that it defines.
std::string TExcelToken::EmitExternalName() const
{
    if (!fBiff8)
        return fExternalIndex < 0 ? EmitDefinedName() : EmitBiff5ExternalName();

    // In BIFF8 the index counts among the names of one book.
    const TXTIInfo* range = fGlobals->EXTSheetsTable().XTIInfo(uint16(fExternalIndex));
    if (!range)
        return std::string(ErrorText(kReferenceError));
    if (fGlobals->SupBooksTable().IsThisWorkbook(range->book))
        return EmitDefinedName();
    const TEXTNamesTable& names = fGlobals->EXTNamesTable();
    const std::optional<int32> index =
        fGlobals->SupBooksTable().NameIndex(range->book, fValue, names.CountItems());
    if (!index)
        return std::string(ErrorText(kReferenceError));

    const TEXTNamesTable* ofSheet = fGlobals->SheetEXTNames();
    const std::string* name = ofSheet ? ofSheet->EXTName(*index) : nullptr;
    return EmitSheetPrefix() + NameOrNothing(name ? name : names.EXTName(*index));
}

// In BIFF5 the index counts the names that follow the book's EXTERNSHEET record.
std::string TExcelToken::EmitBiff5ExternalName() const
{
    const auto [sheets, names] = Biff5ExternalTables();
    const int32 entry = fExternalIndex - 1;
    const std::string* book = sheets->EXTSheetName(entry);
    const std::optional<int32> index =
        book ? sheets->NameIndex(entry, fValue, names->CountItems()) : std::nullopt;
    const std::string* name = index ? names->EXTName(*index) : nullptr;
    return name ? Biff5SheetPrefix(*book) + EmitName(*name) : std::string(ErrorText(kReferenceError));
}

// A positive BIFF5 index counts the EXTERNSHEET records from 1, those of the formula's sheet before the
// workbook's.
std::pair<const TEXTSheetsTable*, const TEXTNamesTable*> TExcelToken::Biff5ExternalTables() const
{
    const TEXTSheetsTable* ofSheet = fGlobals->SheetEXTRefs();
    if (ofSheet && fGlobals->SheetEXTNames() && ofSheet->EXTSheetName(fExternalIndex - 1))
        return {ofSheet, fGlobals->SheetEXTNames()};
    return {&fGlobals->EXTSheetsTable(), &fGlobals->EXTNamesTable()};
}

std::string TExcelToken::EmitCells() const
{
    std::string text = EmitCellName(fFirst);
    if (IsArea())
        text.append(kRangeSeparator).append(EmitCellName(fLast));
    return text;
}

// Without its sheet such a reference would be read as one to the sheet of the formula.
bool TExcelToken::RefersToDeletedSheet() const
{
    if (!fBiff8)
        return fExternalIndex < 0 && (fFirstSheet == kDeletedSheet || fLastSheet == kDeletedSheet);
    const TXTIInfo* range = fGlobals->EXTSheetsTable().XTIInfo(uint16(fExternalIndex));
    return range && (range->firstSheet == kDeletedSheet || range->lastSheet == kDeletedSheet);
}

std::string TExcelToken::EmitSheetPrefix() const
{
    if (fBiff8)
        return EmitSheetRange();
    if (fExternalIndex < 0)
        return EmitOwnSheets();

    const std::string* name = Biff5ExternalTables().first->EXTSheetName(fExternalIndex - 1);
    return name ? Biff5SheetPrefix(*name) : std::string();
}

std::string TExcelToken::EmitOwnSheets() const
{
    const auto name = [&](uint16 sheet) { return NameOrNothing(fGlobals->SheetsTable().SheetName(sheet)); };
    return SheetRange(name(fFirstSheet), name(fLastSheet), fFirstSheet != fLastSheet);
}

std::string TExcelToken::EmitSheetRange() const
{
    const TXTIInfo* range = fGlobals->EXTSheetsTable().XTIInfo(uint16(fExternalIndex));
    if (!range)
        return {};

    const TSupBooksTable& books = fGlobals->SupBooksTable();
    const auto name = [&](uint16 sheet) {
        const std::string* external = books.SupBookSheetName(range->book, sheet);
        return external ? *external : NameOrNothing(fGlobals->SheetsTable().SheetName(sheet));
    };
    const std::string* path = books.SupBookPath(range->book);
    std::string prefix = path ? '[' + *path + ']' : "";
    const std::string first = name(range->firstSheet);
    const std::string last = name(range->lastSheet);
    if (!first.empty() && !last.empty())
        prefix += SheetRange(first, last, range->firstSheet != range->lastSheet);
    return prefix;
}
