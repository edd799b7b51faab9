#include "excel/export/ExportExcel.h"

#include "excel/biff/BiffWriter.h"
#include "excel/biff/Text.h"
#include "excel/export/AppliedStyles.h"
#include "excel/export/CellWriter.h"
#include "excel/export/ExportSheet.h"
#include "excel/formula/Constants.h"
#include "excel/formula/ExcelParser.h"
#include "kit/doc/ItemAt.h"
#include "kit/stream/BlockFormat.h"
#include "platform/interface/Alert.h"
#include "platform/storage/NodeInfo.h"

#include <algorithm>

namespace {

// The definition of a name whose own one cannot be written.
constexpr uint8 kReferenceErrorTokens[] = {kErrorToken, kReferenceError};

status_t RefuseLargeSheet()
{
    BAlert("Size Alert",
           "This document has cells beyond the 16,384 rows and 256 columns of an Excel 5.0 sheet and can not "
           "be saved in this format.",
           "OK", B_STOP_ALERT)
        .Go();
    return B_CANCELED;
}

// The records about the program that wrote the workbook, and about its user.
void WriteInterfaceRecords(TBiffWriter& writer)
{
    constexpr uint16 kToolbarData = 0x0F10;
    writer.WriteRecord(kInterfaceHdrRecord);
    writer.WriteRecord(kMMSRecord, {0});
    writer.WriteRecord(kToolbarHdrRecord);
    writer.WriteRecord(kToolbarDataRecord, {0, kToolbarData, 0});
    writer.WriteRecord(kToolbarEndRecord);
    writer.WriteRecord(kInterfaceEndRecord);

    constexpr size_t kBlanksAfterName = 21;
    writer.BeginRecord(kWriteAccessRecord).WriteByteCountedText("User Name");
    writer.WriteBytes(AsBytes(std::string(kBlanksAfterName, ' '))).WriteChar(0).EndRecord();
}

void WriteWindow1Record(TBiffWriter& writer, int32 activeSheet)
{
    constexpr uint16 kLeft = 880, kTop = 280, kWidth = 11220, kHeight = 7520;  // in twips
    constexpr uint16 kScrollBarsAndTabs = 0x0038;
    constexpr uint16 kFirstTab = 0, kSelectedTabs = 1, kTabBarShare = 600;
    writer.WriteRecord(kWindow1Record, {kLeft, kTop, kWidth, kHeight, kScrollBarsAndTabs, activeSheet,
                                        kFirstTab, kSelectedTabs, kTabBarShare});
}

}  // namespace

TExportExcel::TExportExcel(TBlockStreamReader& input, BPositionIO& output)
    : fInput(input), fOutput(output), fGlobals(kBiff5), fNeedsParser(fGlobals, fSheetNumbers)
{
    SetTypeIfFile(output, kWrittenMimeType);
    fNeedsParser.CollectNeeds(fNeeds);
    // A cell of a number, boolean, time or error is written from its value alone, and a formula's from its
    // formula and result.
    fDoc.SetReadsValueTexts(false);
}

status_t TExportExcel::DoTranslate()
{
    if (const status_t status = fDoc.Read(fInput); status != B_OK)
        return status;
    ListSheets();
    if (const status_t status = ListCells(); status != B_OK)
        return status;

    CompleteFromAppliedStyles(fDoc.StylesTable());
    fGlobals.StylesTable().CreateExcelStyles(fDoc.StylesTable(), fGlobals);
    CheckRefNames();
    DefineNames();
    CheckNames();

    TOLEWriter file(&fOutput);
    TBiffWriter writer(*file.EntryWriter(file.NewChildEntry(kStreamEntry, "Book", kRootEntryIndex)));
    Write_Global_Records(writer);
    for (int32 index = 0; index < std::ssize(fSheets) && writer.Error() == B_OK; index++) {
        fGlobals.SetSheetEXTRefs(&fSheetReferences[index]);
        TExportSheet(*this, writer, *fSheets[index], std::move(fSheetCells[index])).Write_Sheet(index);
    }
    writer.Flush();
    return file.DocumentComplete(TOLEWriter::Ending::kWholeSector);
}

void TExportExcel::ListSheets()
{
    TWrittenNames written;
    for (int32 index = 0; index < fDoc.Sheets(); index++) {
        const TTranslatorSheet* sheet = fDoc.SheetPtr(index);
        if (sheet->SheetKind() != kSpreadsheetKind)
            continue;
        if (const std::optional<std::string>& name = sheet->SheetName())
            fSheetNumbers.Add(*name, int32(fSheets.size()));
        fSheets.push_back(sheet);
        fWrittenSheetNames.push_back(
            written.Add(sheet->SheetName().value_or("Sheet" + std::to_string(index))));
    }

    // Other programs refuse a workbook without any sheet.
    if (fSheets.empty()) {
        auto sheet = std::make_unique<TTranslatorSheet>();
        fSheets.push_back(sheet.get());
        fWrittenSheetNames.push_back(written.Add("Sheet" + std::to_string(fDoc.Sheets())));
        fDoc.AddSheet(std::move(sheet));
    }
}

const TTranslatorSheet* TExportExcel::GetSSSheetPtr(int32 index) const
{
    const auto* sheet = ItemAt(fSheets, index);
    return sheet ? *sheet : nullptr;
}

int32 TExportExcel::GetSSSheetIndex(const TTranslatorSheet* sheet) const
{
    const auto found = std::ranges::find(fSheets, sheet);
    return found == fSheets.end() ? 0 : int32(found - fSheets.begin());
}

// Lists the cells of each sheet, so that they are gone through only once before they are written, and
// refuses a document that has cells beyond the sheet.
status_t TExportExcel::ListCells()
{
    bool fit = true;
    bool damaged = false;
    for (const TTranslatorSheet* sheet : fSheets) {
        TSheetCells& cells = fSheetCells.emplace_back();
        std::vector<const TTranslatorCell_SS*>& formulas = fFormulaCells.emplace_back();
        const auto* part = dynamic_cast<const TTranslatorPart_SS*>(sheet->MainPartPtr());
        if (!part)
            continue;
        // The list is large, and growing it would copy it and touch fresh memory each time.
        cells.cells.reserve(part->Cells());
        part->ForEachCell([&](const TTranslatorCell_SS& cell) {
            if (LiesInSheet(cell))
                cells.Add(cell);
            else if (!LiesInAnySheet(cell.Row(), cell.Column()))
                damaged = true;
            else
                fit = fit && WrittenKind(cell) == kCellEmpty;
            if (cell.FormulaText())
                formulas.push_back(&cell);
        });
    }
    if (damaged)
        return B_ERROR;
    return fit ? B_OK : RefuseLargeSheet();
}

void TExportExcel::CheckRefNames()
{
    for (int32 index = 0; index < fDoc.NamedReferences(); index++) {
        if (const std::optional<std::string>& description = fDoc.NamedReferencePtr(index)->Description())
            ExtractNames(*description, fGlobals.EXTSheetsTable());
    }
}

void TExportExcel::DefineNames()
{
    TExcelParser parser(fGlobals, fSheetNumbers);
    for (int32 index = 0; index < fDoc.NamedReferences(); index++) {
        const std::optional<std::string>& name = fDoc.NamedReferencePtr(index)->Name();
        const std::optional<std::string>& description = fDoc.NamedReferencePtr(index)->Description();
        if (!name || !description)
            continue;
        // A name without a definition keeps none, so that what uses it finds no name, as in its source.
        // One defined as itself has no value, and sends readers round in circles.
        const bool circular = *description == '=' + EmitName(*name);
        if (*description == "=") {
            fGlobals.NamesTable().AddNamedReference(*name);
        } else if (!circular && parser.ParseFormula(*description) == B_OK) {
            parser.MakeAbsolute();
            fGlobals.NamesTable().AddNamedReference(*name, parser.Formula());
        } else {
            // Often it refers to a sheet that has not come along; the name stays, and what uses it sees why.
            fGlobals.NamesTable().AddNamedReference(*name, kReferenceErrorTokens);
        }
    }
}

void TExportExcel::CheckNames()
{
    for (const std::vector<const TTranslatorCell_SS*>& formulas : fFormulaCells) {
        TEXTSheetsTable& references = fSheetReferences.emplace_back();
        for (const TTranslatorCell_SS* cell : formulas) {
            if (const std::optional<std::string_view> formula = FormulaToParse(*cell, fRewritten))
                ExtractNames(*formula, references, cell);
        }
    }
}

// NAME and EXTERNSHEET records come before the cells, so what formulas refer to is collected first.
// A formula that will not parse becomes a label, and names nothing. The tokens of the cell's formula are
// kept where they are already what will be written.
void TExportExcel::ExtractNames(std::string_view formula, TEXTSheetsTable& sheets,
                                const TTranslatorCell_SS* cell)
{
    fNeeds.names.clear();
    fNeeds.sheets.clear();
    if (fNeedsParser.ParseFormula(formula) != B_OK)
        return;
    if (cell && !fNeedsParser.UsedTables())
        fParsed.Add(*cell, fNeedsParser.Formula());
    for (const auto& [name, isFunction] : fNeeds.names) {
        if (isFunction)
            fGlobals.NamesTable().AddFunctionName(name);
        else
            fGlobals.NamesTable().AddNamedReference(name);
    }
    for (const uint16 sheet : fNeeds.sheets) {
        const std::string name = GetSSSheetPtr(sheet)->SheetName().value_or("");
        fGlobals.EXTSheetsTable().AddEXTSheetName(name, fWrittenSheetNames[sheet]);
        sheets.AddEXTSheetName(name, fWrittenSheetNames[sheet]);
    }
}

void TExportExcel::Write_Global_Records(TBiffWriter& writer)
{
    constexpr uint16 kFunctionGroups = 14;

    writer.WriteBOF(kGlobalsSubstream);
    WriteInterfaceRecords(writer);
    writer.WriteRecord(kCodePageRecord, {kWrittenCodePage});
    writer.WriteRecord(kFnGroupCountRecord, {kFunctionGroups});
    fGlobals.EXTSheetsTable().WriteRecords(writer);
    fGlobals.NamesTable().WriteRecords(writer);
    writer.WriteRecord(kWindowProtectRecord, {0});
    writer.WriteRecord(kProtectRecord, {0});
    writer.WriteRecord(kPasswordRecord, {0});
    WriteWindow1Record(writer, GetSSSheetIndex(fDoc.SheetPtr(fDoc.ActiveSheetIndex())));
    writer.WriteRecord(kBackupRecord, {0});
    writer.WriteRecord(kHideObjRecord, {0});
    writer.WriteRecord(k1904Record, {1});
    writer.WriteRecord(kPrecisionRecord, {1});
    writer.WriteRecord(kBookBoolRecord, {0});
    fGlobals.FontsTable().WriteRecords(writer);
    fGlobals.FormatsTable().WriteRecords(writer);
    fGlobals.XFTable().WriteRecords(writer);
    fGlobals.StylesTable().WriteRecords(writer);
    Write_Sheet_Records(writer);
    writer.WriteRecord(kEOFRecord);
}

void TExportExcel::Write_Sheet_Records(TBiffWriter& writer)
{
    constexpr uint16 kVisibleWorksheet = 0;

    TSheetsTable& table = fGlobals.SheetsTable();
    for (int32 index = 0; index < fDoc.Sheets(); index++) {
        const TTranslatorSheet* sheet = fDoc.SheetPtr(index);
        if (sheet != GetSSSheetPtr(table.CountItems()))
            continue;
        const int32 entry = table.CountItems();
        const std::string& name = fWrittenSheetNames[entry];
        table.AddSheet(name, writer.Position() + kRecordHeaderSize, kVisibleWorksheet);
        writer.BeginRecord(kBoundSheetRecord).WriteLong(0).WriteShort(table.SheetFlags(entry));
        writer.WriteByteCountedText(name).EndRecord();
    }
}
