#pragma once

#include "excel/export/ExportSheet.h"
#include "excel/export/ParsedFormulas.h"
#include "excel/formula/ExcelParser.h"
#include "excel/workbook/WorkBookGlobals.h"
#include "kit/doc/TranslatorCell_SS.h"
#include "kit/doc/TranslatorDoc.h"
#include "platform/support/DataIO.h"

class TBiffWriter;

constexpr char kWrittenMimeType[] = "application/x-MacOS-XLS5";

// Writes the spreadsheet sheets of a stream as a BIFF5 workbook: a compound file whose one stream,
// "Book", has Mac Roman texts and counts its dates from 1904.
class TExportExcel {
public:
    // The input has been opened. Both are the caller's and outlive the exporter. An output that is a
    // file gets its type at once.
    TExportExcel(TBlockStreamReader& input, BPositionIO& output);

    // The whole export, once. A cell with content beyond the last row or column of BIFF5 gives an alert
    // and B_CANCELED. Nothing is written then, nor when the input cannot be read.
    [[nodiscard]] status_t DoTranslate();

    // For the writers of the sheets.
    TWorkBookGlobals& WorkBookGlobals() { return fGlobals; }
    TTranslatorDoc& TransDoc() { return fDoc; }
    const TNameIndex& SheetNumbers() const { return fSheetNumbers; }
    TParsedFormulas& ParsedFormulas() { return fParsed; }

    // The sheets of kind 'SPRD' are counted among themselves. The first gives null outside their range;
    // the second 0 for any other sheet.
    const TTranslatorSheet* GetSSSheetPtr(int32 index) const;
    int32 GetSSSheetIndex(const TTranslatorSheet* sheet) const;

private:
    void ListSheets();
    status_t ListCells();

    void CheckRefNames();
    void DefineNames();
    void CheckNames();
    void ExtractNames(std::string_view formula, TEXTSheetsTable& sheets,
                      const TTranslatorCell_SS* cell = nullptr);

    void Write_Global_Records(TBiffWriter& writer);
    void Write_Sheet_Records(TBiffWriter& writer);

    TBlockStreamReader& fInput;
    BPositionIO& fOutput;
    TTranslatorDoc fDoc;
    TWorkBookGlobals fGlobals;
    std::vector<const TTranslatorSheet*> fSheets;
    std::vector<std::string> fWrittenSheetNames;
    TNameIndex fSheetNumbers;

    // For each sheet, those that its formulas name. In BIFF5 the workbook's own table serves only its names.
    std::vector<TEXTSheetsTable> fSheetReferences;

    // For each sheet, its cells that BIFF5 has, then those that have a formula, each in the order in which
    // they are stored. The writers of the sheets take the first.
    std::vector<TSheetCells> fSheetCells;
    std::vector<std::vector<const TTranslatorCell_SS*>> fFormulaCells;

    // What formulas need of the tables, found by one parser for all of them.
    TExcelParser fNeedsParser;
    TExcelParser::TNeeds fNeeds;
    std::string fRewritten;
    TParsedFormulas fParsed;
};
