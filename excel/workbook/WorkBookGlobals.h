#pragma once

#include "excel/workbook/ExcelFonts.h"
#include "excel/workbook/ExcelFormats.h"
#include "excel/workbook/ExcelStyles.h"
#include "excel/workbook/ExcelXF.h"
#include "excel/workbook/ExternalTables.h"
#include "excel/workbook/NamesTable.h"
#include "excel/workbook/SheetsTable.h"
#include "excel/workbook/StringsTable.h"
#include "platform/support/TextEncoding.h"

// Everything that holds for a whole workbook. The importer fills the tables from records and the
// exporter from a document; formulas and cell formats look things up in them.
class TWorkBookGlobals {
public:
    explicit TWorkBookGlobals(int16 version) : fVersion(version), fXFs(*this) {}
    TWorkBookGlobals(const TWorkBookGlobals&) = delete;
    TWorkBookGlobals& operator=(const TWorkBookGlobals&) = delete;

    int16 Version() const { return fVersion; }

    bool Uses1904() const { return fUses1904; }
    void SetUses1904(bool uses1904) { fUses1904 = uses1904; }

    // The conversion of the strings in BIFF5 formulas that are read.
    int32 TextConversion() const { return fConversion; }
    void SetTextConversion(int32 conversion) { fConversion = conversion; }

    TStringsTable& StringsTable() { return fStrings; }
    TExcelFontsTable& FontsTable() { return fFonts; }
    TExcelFormatsTable& FormatsTable() { return fFormats; }
    TExcelXFTable& XFTable() { return fXFs; }
    TStylesTable& StylesTable() { return fStyles; }

    TSheetsTable& SheetsTable() { return fSheets; }
    TNamesTable& NamesTable() { return fNames; }
    TEXTNamesTable& EXTNamesTable() { return fExternalNames; }
    TEXTSheetsTable& EXTSheetsTable() { return fExternalSheets; }
    TSupBooksTable& SupBooksTable() { return fSupBooks; }
    const TSheetsTable& SheetsTable() const { return fSheets; }
    const TNamesTable& NamesTable() const { return fNames; }
    const TEXTNamesTable& EXTNamesTable() const { return fExternalNames; }
    const TEXTSheetsTable& EXTSheetsTable() const { return fExternalSheets; }
    const TSupBooksTable& SupBooksTable() const { return fSupBooks; }

    // The tables of the worksheet that is being read or written, which stay their owner's; otherwise null.
    const TEXTSheetsTable* SheetEXTRefs() const { return fSheetExternalSheets; }
    const TEXTNamesTable* SheetEXTNames() const { return fSheetExternalNames; }
    void SetSheetEXTRefs(const TEXTSheetsTable* table) { fSheetExternalSheets = table; }
    void SetSheetEXTNames(const TEXTNamesTable* table) { fSheetExternalNames = table; }

    // What the number format of an XF makes of a value.
    DateKind XFDateKind(int32 xfIndex) const { return fFormats.DateKindOf(fXFs.FormatIndex(xfIndex)); }

    // The width of the digit 0 in the font of the style "Normal": the unit of column widths. It is
    // positive, and measured only once.
    float GetStandardCharWidth();

private:
    int16 fVersion;
    bool fUses1904 = false;
    int32 fConversion = B_MS_WINDOWS_CONVERSION;

    TSupBooksTable fSupBooks;
    TEXTSheetsTable fExternalSheets;
    TEXTNamesTable fExternalNames;
    TNamesTable fNames;
    TStylesTable fStyles;
    TExcelFormatsTable fFormats;
    TExcelXFTable fXFs;
    TExcelFontsTable fFonts;
    TSheetsTable fSheets;
    TStringsTable fStrings;

    const TEXTSheetsTable* fSheetExternalSheets = nullptr;
    const TEXTNamesTable* fSheetExternalNames = nullptr;
    float fStandardCharWidth = 0;
};
