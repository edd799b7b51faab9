/*
 * Turns spreadsheet cells, one at a time, into BIFF5 records. The kind of a cell, given or worked
 * out from its content, picks the record; its style gives an XF index, and the number format of
 * that XF decides whether a number is converted as a date. A formula uses tokens stored by an
 * earlier pass or is parsed here, and falls back to a label. XF indexes and date kinds are
 * remembered from cell to cell.
 */
#include "excel/export/CellWriter.h"

#include "excel/formula/Constants.h"
#include "excel/formula/ExcelParser.h"
#include "excel/workbook/WorkBookGlobals.h"

namespace {

// The bytes of a FORMULA record before its tokens.
constexpr size_t kFormulaFixedSize = 22;

// A longer formula text is not parsed.
constexpr size_t kFormulaTextLimit = 4095;

double Value(const TTranslatorCell_SS& cell)
{
    return cell.GetValue().value_or(0);
}

// An empty text counts as none, so it does not make an untyped cell a formula, and a label gets
// "?" in its place.
bool HasText(const std::optional<std::string_view>& text)
{
    return text && !text->empty();
}

constexpr std::string_view kRandCall = "RAND(";

// The suite's RAND takes the size of its range as an argument and a workbook's takes none, so RAND(6)
// becomes RAND()*6. Strings and longer names that end in RAND stay as they are.
std::string RewriteRandCalls(std::string formula)
{
    constexpr std::string_view kCall = kRandCall;

    bool inString = false;
    for (size_t at = 1; at < formula.size(); at++) {
        // A doubled quote inside a string flips the flag twice, so in "a""RAND(6)" the call still
        // counts as text.
        inString ^= formula[at] == '"';
        if (inString || IsNameCharacter(formula[at - 1])
            || !std::string_view(formula).substr(at).starts_with(kCall))
            continue;
        const size_t argument = at + kCall.size();
        const size_t close = formula.find(')', argument);
        // RAND() and a call that is not closed stay. The later position is edited first so that
        // `argument` remains right: =RAND(6) has argument 6 and close 7, becomes =RAND(6 and then
        // =RAND()*6.
        if (close != std::string::npos && close > argument)
            formula.erase(close, 1).insert(argument, ")*");
    }
    return formula;
}

}  // namespace

std::optional<std::string_view> FormulaToParse(const TTranslatorCell_SS& cell, std::string& rewritten)
{
    const std::optional<std::string>& text = cell.FormulaText();
    if (!text || text->size() > kFormulaTextLimit)
        return std::nullopt;
    // Most formulas have no call to rewrite, and are parsed as they stand.
    if (text->find(kRandCall) == std::string::npos)
        return *text;
    // The returned view points into `rewritten`, and holds only until that string changes.
    rewritten = RewriteRandCalls(*text);
    return rewritten;
}

uint32 WrittenKind(const TTranslatorCell_SS& cell)
{
    if (cell.Kind() != kCellUntyped)
        return cell.Kind();
    // A formula cell can hold a value as well, so the formula is asked for first.
    if (HasText(cell.FormulaText()))
        return kCellFormula;
    if (cell.GetValue())
        return kCellDouble;
    return HasText(cell.ValueText()) ? kCellString : kCellEmpty;
}

TCellWriter::TCellWriter(TBiffWriter& writer, TWorkBookGlobals& globals, const TNameIndex& sheets,
                         TParsedFormulas& parsed)
    : fWriter(writer), fGlobals(globals), fParsed(parsed), fParser(globals, sheets)
{
}

// fLastXF is tested too because fLastStyle starts as null: a first cell without a style would
// match it before any index is stored.
uint16 TCellWriter::XFIndex(const TTranslatorStyle* style)
{
    // Most cells share their style with the cell before, and the tables do not change meanwhile.
    if (style != fLastStyle || !fLastXF) {
        fLastStyle = style;
        fLastXF = fGlobals.XFTable().StyleIndexToXFIndex(style ? style->Index() : 0);
    }
    return *fLastXF;
}

// Flattened, so that writing each kind of cell is one piece of code with the choice of it.
[[gnu::flatten]] void TCellWriter::Write_Cell_Record(const TTranslatorCell_SS& cell)
{
    switch (WrittenKind(cell)) {
    case kCellEmpty: Write_BLANK_Record(cell); break;
    case kCellError: Write_ERROR_Record(cell); break;
    case kCellBool: Write_BOOL_Record(cell); break;
    case kCellDouble:
    case kCellFloat:
    case kCellLong:
    case kCellTime: Write_NUMBER_Record(cell); break;
    case kCellFormula: Write_FORMULA_Record(cell); break;
    default: Write_LABEL_Record(cell, cell.ValueText());
    }
}

TBiffWriter& TCellWriter::BeginCell(RecordID id, const TTranslatorCell_SS& cell, uint16 xf)
{
    // The casts rely on the caller passing only cells for which LiesInSheet holds; another row or
    // column could wrap round to a different cell.
    return fWriter.BeginCellRecord(id, uint16(cell.Row()), uint16(cell.Column()), xf);
}

TBiffWriter& TCellWriter::BeginCell(RecordID id, const TTranslatorCell_SS& cell)
{
    return BeginCell(id, cell, XFIndex(cell.StylePtr()));
}

double TCellWriter::NumberToWrite(const TTranslatorCell_SS& cell, uint16 xf)
{
    if (xf >= fDateKinds.size())
        fDateKinds.resize(xf + 1);
    std::optional<DateKind>& kind = fDateKinds[xf];
    if (!kind)
        kind = fGlobals.XFDateKind(xf);
    return *kind == DateKind::kNone ? Value(cell) : DateToWorkbook(Value(cell), *kind);
}

void TCellWriter::Write_BLANK_Record(const TTranslatorCell_SS& cell)
{
    BeginCell(kBlankRecord, cell).EndRecord();
}

void TCellWriter::Write_LABEL_Record(const TTranslatorCell_SS& cell, std::optional<std::string_view> text)
{
    const std::string_view label = HasText(text) ? *text : "?";
    BeginCell(kLabelRecord, cell).WriteShortCountedText(label, kBiff5TextLimit).EndRecord();
}

void TCellWriter::Write_ERROR_Record(const TTranslatorCell_SS& cell)
{
    BeginCell(kBoolErrRecord, cell).WriteChar(ConvertToExcelError(Value(cell))).WriteChar(true).EndRecord();
}

void TCellWriter::Write_BOOL_Record(const TTranslatorCell_SS& cell)
{
    BeginCell(kBoolErrRecord, cell).WriteChar(Value(cell) != 0).WriteChar(false).EndRecord();
}

void TCellWriter::Write_NUMBER_Record(const TTranslatorCell_SS& cell)
{
    const uint16 xf = XFIndex(cell.StylePtr());
    BeginCell(kNumberRecord, cell, xf).WriteDouble(NumberToWrite(cell, xf)).EndRecord();
}

void TCellWriter::Write_FORMULA_Record(const TTranslatorCell_SS& cell)
{
    constexpr uint16 kCalculateOnLoad = 0x0002;

    // The exporter stored only tokens that did not use the workbook's tables. Other formulas are
    // parsed here, when names and sheets have their final numbers.
    std::optional<ByteSpan> tokens = fParsed.Find(cell);
    if (!tokens) {
        const std::optional<std::string_view> text = FormulaToParse(cell, fRewritten);
        if (text && fParser.ParseFormula(*text) == B_OK)
            tokens = fParser.Formula();
    }
    // Settled before the record is begun, so that the cell can still become a label. The 22 fixed
    // bytes are row, column and XF (6), the result (8), the options (2), a long (4) and the token
    // count (2).
    if (!tokens || kFormulaFixedSize + tokens->size() > kBiff5RecordLimit) {
        Write_LABEL_Record(cell, cell.FormulaText());
        return;
    }

    const uint16 xf = XFIndex(cell.StylePtr());
    BeginCell(kFormulaRecord, cell, xf);
    WriteResultField(cell, xf);
    fWriter.WriteShort(kCalculateOnLoad).WriteLong(0).WriteShort(tokens->size());
    fWriter.WriteBytes(*tokens).EndRecord();

    // The result field only marks a text; the text itself must follow at once in a STRING record,
    // even when it is empty.
    if (const TTranslatorCell_SS* result = cell.Result(); result && result->Kind() == kCellString) {
        fWriter.BeginRecord(kStringRecord);
        fWriter.WriteShortCountedText(result->ValueText().value_or(""), kBiff5RecordLimit - sizeof(uint16));
        fWriter.EndRecord();
    }
}

void TCellWriter::WriteResultField(const TTranslatorCell_SS& cell, uint16 xf)
{
    if (!cell.Result()) {
        fWriter.WriteDouble(Value(cell));
        return;
    }
    // Four shorts fill the eight bytes of a double. The last one marks them as no number, the
    // first tells the kind, and the second holds the error code or boolean.
    switch (cell.Result()->Kind()) {
    case kCellError:
        fWriter.WriteShorts({kErrorResult, ConvertToExcelError(Value(cell)), 0, kNotANumberMark});
        break;
    case kCellBool: fWriter.WriteShorts({kBooleanResult, Value(cell) != 0, 0, kNotANumberMark}); break;
    case kCellString: fWriter.WriteShorts({kTextResult, 0, 0, kNotANumberMark}); break;
    default: fWriter.WriteDouble(NumberToWrite(cell, xf));
    }
}
