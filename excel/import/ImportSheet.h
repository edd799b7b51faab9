#pragma once

#include "excel/import/FormulaManager.h"
#include "excel/workbook/Dates.h"
#include "excel/workbook/ExternalTables.h"
#include "kit/doc/TranslatorPart_SS.h"
#include "kit/doc/TranslatorSheet.h"

#include <bitset>
#include <optional>
#include <utility>
#include <vector>

class TImportExcel;

// Reads one worksheet substream into a sheet of the importer's document. A value reaches its cell both
// as text and, with its kind, as a number; a formula as text with its cached result.
class TImportSheet {
public:
    // The name must outlive this reader.
    TImportSheet(TImportExcel& importer, const std::string& name);
    ~TImportSheet();

    TImportSheet(const TImportSheet&) = delete;
    TImportSheet& operator=(const TImportSheet&) = delete;

    // Reads the substream at this stream offset, once. The cells come in the order of rows and columns;
    // without any there is no sheet. A failure is left in the importer.
    std::unique_ptr<TTranslatorSheet> ReadSheet(int32 offset);

private:
    // How the record of a cell begins.
    struct CellHeader {
        uint16 row;
        uint16 column;
        uint16 xfIndex;
    };

    void ReadRecords();
    bool OpensWorksheet();
    void ReadRecord();

    void ReadDimensionsRecord();
    void ReadRowRecord();
    void ReadColInfoRecord();
    void ReadDefColWidthRecord();
    void ReadDefRowHeightRecord();
    void ReadSheetWindowInfoRecord();
    void ReadHeaderFooterRecord(bool isHeader);
    void ReadExternalCountRecord();

    CellHeader ReadCellHeader();
    void ReadBlankRecord();
    void ReadMULBlankRecord();
    void ReadNumberRecord();
    void ReadRKRecord();
    void ReadMULRKRecord();
    void ReadLabelRecord();
    void ReadLabelSSTRecord();
    void ReadBoolErrRecord();

    status_t OutputFormula(const TExcelFormula& formula);
    TTranslatorCell_SS CachedResult(const TExcelFormula& formula);
    double AdjustTimeValue(double value, uint16 xfIndex);
    TTranslatorStyle* StyleOf(uint16 xfIndex);
    // Whether the cell was added.
    bool SendNumber(CellHeader header, double value);
    void SendCell(CellHeader header, TTranslatorCell_SS cell);
    TTranslatorCell_SS* NewCell(CellHeader header, size_t textBytes, TTranslatorCell_SS* given = nullptr);

    TImportExcel& fImporter;
    TBiffReader& fReader;
    TWorkBookGlobals& fGlobals;
    const std::string& fName;

    TEXTSheetsTable fExternalSheets;
    TEXTNamesTable fExternalNames;
    TFormulaManager fFormulas;

    std::unique_ptr<TTranslatorSheet> fSheet;
    std::unique_ptr<TTranslatorPart_SS> fPart;
    // The cells go to the part in the order of their records, which is rarely out of order.
    std::pair<int32, int32> fLastPosition;
    bool fCellsOutOfOrder = false;
    bool fReportsRows = false;

    // What an XF of the workbook's table gives its cells, learnt from the tables once for each XF that this
    // sheet's cells use, since thousands of cells share a few XFs.
    struct XFFacts {
        TTranslatorStyle* style = nullptr;
        std::optional<DateKind> dateKind;
    };
    XFFacts* FactsOf(uint16 xfIndex);
    std::vector<XFFacts> fXFFacts;

    // A COLINFO record that reaches to the edge of the sheet often names the column beyond it.
    std::bitset<kBiffColumns + 1> fFormattedColumns;
};
