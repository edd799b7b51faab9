#pragma once

#include "excel/biff/BiffWriter.h"
#include "excel/export/ParsedFormulas.h"
#include "excel/formula/ExcelParser.h"
#include "excel/workbook/Dates.h"
#include "kit/doc/TranslatorCell_SS.h"

#include <vector>

class TNameIndex;
class TWorkBookGlobals;

// Whether BIFF5 has the cell's row and column.
inline bool LiesInSheet(const TTranslatorCell_SS& cell)
{
    return cell.Row() >= 0 && cell.Row() < kBiff5Rows && cell.Column() >= 0 && cell.Column() < kBiffColumns;
}

// The text that is parsed for a formula cell: none for a text too long to be parsed, which is written
// as a label. It is the cell's own text, or one rewritten into `rewritten`.
std::optional<std::string_view> FormulaToParse(const TTranslatorCell_SS& cell, std::string& rewritten);

// The cell's kind; for a cell without one, the kind of what it holds.
uint32 WrittenKind(const TTranslatorCell_SS& cell);

// Writes the records of cells. The workbook's tables must not change while it does.
class TCellWriter {
public:
    // `sheets` numbers the spreadsheet sheets by name, and `parsed` has the tokens of some formulas. All
    // outlive this writer.
    TCellWriter(TBiffWriter& writer, TWorkBookGlobals& globals, const TNameIndex& sheets,
                TParsedFormulas& parsed);

    // A formula that cannot be parsed, or is too long for a record, is written as a label.
    void Write_Cell_Record(const TTranslatorCell_SS& cell);

    // The XF of a cell, row or column. Without a style it is that of the document's first style.
    uint16 XFIndex(const TTranslatorStyle* style);

private:
    TBiffWriter& BeginCell(RecordID id, const TTranslatorCell_SS& cell, uint16 xf);
    TBiffWriter& BeginCell(RecordID id, const TTranslatorCell_SS& cell);
    double NumberToWrite(const TTranslatorCell_SS& cell, uint16 xf);

    void Write_BLANK_Record(const TTranslatorCell_SS& cell);
    void Write_LABEL_Record(const TTranslatorCell_SS& cell, std::optional<std::string_view> text);
    void Write_ERROR_Record(const TTranslatorCell_SS& cell);
    void Write_BOOL_Record(const TTranslatorCell_SS& cell);
    void Write_NUMBER_Record(const TTranslatorCell_SS& cell);
    void Write_FORMULA_Record(const TTranslatorCell_SS& cell);
    void WriteResultField(const TTranslatorCell_SS& cell, uint16 xf);

    TBiffWriter& fWriter;
    TWorkBookGlobals& fGlobals;
    TParsedFormulas& fParsed;
    TExcelParser fParser;
    std::string fRewritten;  // of the formula being written

    // The XF of the style last asked for.
    const TTranslatorStyle* fLastStyle = nullptr;
    std::optional<uint16> fLastXF;

    // What the number format of each XF makes of a value, as it is first asked for.
    std::vector<std::optional<DateKind>> fDateKinds;
};
