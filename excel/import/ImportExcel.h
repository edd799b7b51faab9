#pragma once

#include "excel/biff/BiffReader.h"
#include "excel/import/Allowance.h"
#include "excel/workbook/WorkBookGlobals.h"
#include "kit/doc/TranslatorDoc.h"

// Turns a BIFF5, BIFF7 or BIFF8 workbook into a document and writes that as a spreadsheet stream.
// Sheets without cells, and those that are no worksheets, are left out.
class TImportExcel {
public:
    // The status for a workbook that would take out of all proportion to its size.
    static constexpr status_t kOutOfMemory = 1;

    // The writer's stream has been created. All three are the caller's and outlive the importer;
    // progress goes to the invoker in `ioExtension`, which may be null.
    TImportExcel(BPositionIO& input, TBlockStreamWriter& writer, const BMessage* ioExtension);

    // The whole import, once. A file without a workbook gives kUnusableInput; an encrypted one gives an
    // alert and B_CANCELED.
    [[nodiscard]] status_t DoTranslate();

    // The first failure of the reading so far. Inline, as it is asked for every cell.
    status_t Error() const { return fAllowance.Exhausted() ? kOutOfMemory : fReader.Error(); }

    // For the readers of the sheets.
    TBiffReader& Reader() { return fReader; }
    TWorkBookGlobals& WorkBookGlobals() { return fGlobals; }
    TTranslatorDoc& TransDoc() { return fDoc; }
    TAllowance& Allowance() { return fAllowance; }
    void ReportProgress(std::string_view label) const;

    // The document's style for an XF, made on first use.
    TTranslatorStyle* CreateStyleFromXFIndex(uint16 xfIndex);

    // A cell lies beyond the largest sheet, where only damage puts one. It is left out, and an alert says so
    // once the workbook has been read.
    void LeaveOutCellBeyondSheets() { fCellsBeyondSheets = true; }

    // The workbook is damaged where its records were to go on. What can be read is kept, and an alert says
    // so; a workbook of which no sheet could be read fails as damaged.
    void NoteDamage() { fDamaged = true; }

private:
    status_t ReadWorkBookGlobals();
    void ReadGlobalsRecord();
    void ReadCodePageRecord();
    void ReadPaletteRecord();
    void ReadSSTRecord();
    void ReadSheets();
    void CreateNamedStyles();
    void CreateNamedReferences();

    TBlockStreamWriter& fWriter;
    TBiffReader fReader;
    TAllowance fAllowance;
    TTranslatorDoc fDoc;
    TWorkBookGlobals fGlobals;
    bool fCellsBeyondSheets = false;
    bool fDamaged = false;
};
