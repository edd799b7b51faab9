/*
 * Reads the substream of one sheet and builds the document's sheet from it. ReadSheet moves the
 * shared reader to the sheet's start, and ReadRecords passes the records to their readers, which
 * fill fPart. Cells reach fPart through NewCell, which charges the allowance, checks the position
 * and sets the style; formulas go through fFormulas first and come back in OutputFormula, perhaps
 * much later than they were read. An object serves for one call of ReadSheet, which gives away
 * what it built.
 */
#include "excel/import/ImportSheet.h"

#include "excel/formula/Constants.h"
#include "excel/import/ImportExcel.h"
#include "excel/workbook/HeaderText.h"
#include "platform/support/Diagnostics.h"

#include <cmath>

namespace {

// Sheets of more rows than this report their progress, every so many rows.
constexpr uint32 kQuietRows = 201;
constexpr uint16 kRowsPerReport = 250;

// A MULBLANK or MULRK record ends with the number of its last column.
constexpr int32 kLastColumnSize = sizeof(uint16);

// About the memory that a row or column entry, or a page number, takes.
constexpr size_t kEntryCost = 80;

TTranslatorCell_SS TextCell(std::string text)
{
    TTranslatorCell_SS cell;
    cell.SetValueText(std::move(text));
    return cell;
}

// Fills a cell in place, so that SendNumber can use it on one that is already in the part.
void FillValue(TTranslatorCell_SS& cell, uint32 kind, double value, std::string&& text)
{
    cell.SetValueText(std::move(text));
    cell.SetKind(kind);
    cell.SetValue(value);
}

TTranslatorCell_SS ValueCell(uint32 kind, double value, std::string text)
{
    TTranslatorCell_SS cell;
    FillValue(cell, kind, value, std::move(text));
    return cell;
}

TTranslatorCell_SS NumberCell(double value)
{
    return ValueCell(kCellDouble, value, NumberText(value));
}

TTranslatorCell_SS BooleanCell(bool value)
{
    return ValueCell(kCellBool, value, std::string(BooleanText(value)));
}

TTranslatorCell_SS ErrorCell(uint8 code)
{
    return ValueCell(kCellError, ErrorNumber(code), std::string(ErrorText(code)));
}

size_t Length(std::optional<std::string_view> text)
{
    return text ? text->size() : 0;
}

}  // namespace

TImportSheet::TImportSheet(TImportExcel& importer, const std::string& name)
    : fImporter(importer),
      fReader(importer.Reader()),
      fGlobals(importer.WorkBookGlobals()),
      fName(name),
      fFormulas(fReader, fGlobals, [this](const TExcelFormula& formula) { return OutputFormula(formula); }),
      fSheet(std::make_unique<TTranslatorSheet>()),
      fPart(std::make_unique<TTranslatorPart_SS>(importer.TransDoc()))
{
    // The globals hold one such pair of pointers, so two of these objects must not be alive at
    // once: the second would replace the tables of the first.
    fGlobals.SetSheetEXTRefs(&fExternalSheets);
    fGlobals.SetSheetEXTNames(&fExternalNames);
}

TImportSheet::~TImportSheet()
{
    // The tables die with this object, while the globals live on and are used again for the names
    // once the sheets are read.
    fGlobals.SetSheetEXTRefs(nullptr);
    fGlobals.SetSheetEXTNames(nullptr);
}

std::unique_ptr<TTranslatorSheet> TImportSheet::ReadSheet(int32 offset)
{
    if (offset < 0 || offset >= fReader.DataSize()) {
        fImporter.NoteDamage();
        return nullptr;
    }
    fReader.SetStreamPos(offset);
    ReadRecords();
    // Has to come before the cells are counted and sorted, since formulas that still wait become
    // cells here.
    fFormulas.Finish();
    // Charged by the bytes that were passed over, so a sheet that the globals list many times
    // costs its size again each time. One megabyte listed a hundred times costs a hundred.
    fImporter.Allowance().Spend(fReader.NextStart() - offset);
    // Also the way out for a substream that is no worksheet, of which no cell was read.
    if (fPart->Cells() == 0)
        return nullptr;
    // Formulas that waited for their tokens are added after cells that lie behind them, so the
    // order can be lost in a sound workbook too.
    if (fCellsOutOfOrder)
        fPart->SortCells();

    fImporter.Allowance().Spend(sizeof(TTranslatorSheet) + sizeof(TTranslatorPart_SS));
    fSheet->SetShowPaginated(false);
    fSheet->SetSheetName(fName);
    fSheet->SetMainPart(std::move(fPart));
    return std::move(fSheet);
}

void TImportSheet::ReadRecords()
{
    bool opened = false;
    for (bool first = true; fImporter.Error() == B_OK && fReader.NextRecord(); first = false) {
        TRACE("[%s] offset:%#8hx id:%#6.4hx size:%#6.4hx\n", fName.c_str(),
              uint16(fReader.GetFilePos() - kRecordHeaderSize), fReader.RecordID(),
              uint16(fReader.RecordSize()));
        // A sheet that the globals list begins where they say, with its BOF record.
        if (first && fReader.RecordID() != kBOFRecord)
            fImporter.NoteDamage();
        if (fReader.RecordID() != kBOFRecord) {
            // Records are read even if no BOF record came first, so that a sheet with a damaged
            // start keeps its cells.
            ReadRecord();
        } else if (opened) {
            // An embedded chart has a substream of its own, with cell records that are not the sheet's.
            while (fReader.NextRecord()) {
            }
        } else if (OpensWorksheet()) {
            opened = true;
        } else {
            // Another kind of substream, such as a chart sheet: its cell records must not become
            // cells.
            return;
        }
    }
}

// Reads the BOF record from its start, so nothing may have been read of it before.
bool TImportSheet::OpensWorksheet()
{
    fReader.ReadShort();  // the version
    return fReader.ReadShort() == kWorksheetSubstream;
}

void TImportSheet::ReadRecord()
{
    switch (RecordCode(fReader.RecordID())) {
    case RecordCode(kDimensionsRecord): ReadDimensionsRecord(); break;
    case RecordCode(kBlankRecord): ReadBlankRecord(); break;
    case RecordCode(kNumberRecord): ReadNumberRecord(); break;
    case RecordCode(kLabelRecord):
    case RecordCode(kRStringRecord): ReadLabelRecord(); break;  // the latter ends with font runs
    case RecordCode(kBoolErrRecord): ReadBoolErrRecord(); break;
    case RecordCode(kFormulaRecord): fFormulas.ReadFormula(); break;
    case RecordCode(kStringRecord): fFormulas.ReadStringResult(); break;
    case RecordCode(kSharedFormulaRecord): fFormulas.ReadSharedFormula(); break;
    case RecordCode(kRowRecord): ReadRowRecord(); break;
    case RecordCode(kHeaderRecord): ReadHeaderFooterRecord(true); break;
    case RecordCode(kFooterRecord): ReadHeaderFooterRecord(false); break;
    case RecordCode(kExternCountRecord): ReadExternalCountRecord(); break;
    case RecordCode(kExternSheetRecord):
        fExternalSheets.ReadEXTSheet(fReader, fExternalNames.CountItems());
        break;
    case RecordCode(kExternNameRecord): fExternalNames.ReadEXTName(fReader); break;
    case RecordCode(kDefaultRowHeightRecord): ReadDefRowHeightRecord(); break;
    case RecordCode(kWindow2Record): ReadSheetWindowInfoRecord(); break;
    case RecordCode(kDefColWidthRecord): ReadDefColWidthRecord(); break;
    case RecordCode(kColInfoRecord): ReadColInfoRecord(); break;
    case RecordCode(kRKRecord): ReadRKRecord(); break;
    case RecordCode(kMulRKRecord): ReadMULRKRecord(); break;
    case RecordCode(kMulBlankRecord): ReadMULBlankRecord(); break;
    case RecordCode(kLabelSSTRecord): ReadLabelSSTRecord(); break;
    default: break;
    }
}

void TImportSheet::ReadDimensionsRecord()
{
    // Row numbers take four bytes in BIFF8 and two before it.
    const auto readRow = [&] {
        return fReader.IsBiff8() ? uint32(fReader.ReadLong()) : uint16(fReader.ReadShort());
    };
    readRow();  // the first
    // A second value of 201 keeps the sheet quiet, 202 makes it report. Once set, the flag stays
    // set, whatever a further record says.
    fReportsRows |= readRow() > kQuietRows;
}

void TImportSheet::ReadRowRecord()
{
    // The XF index is in the low 12 bits; the others are dropped, so 0x300F gives 15.
    constexpr uint16 kXFMask = 0x0FFF;

    const uint16 row = fReader.ReadShort();
    fReader.ReadLong();  // the first and last column
    const uint16 height = fReader.ReadShort();
    fReader.ReadLong();  // reserved
    const bool hasXF = fReader.ReadShort() & kRowHasXF;
    const uint16 xfIndex = fReader.ReadShort() & kXFMask;

    if (fReportsRows && row % kRowsPerReport == 0)
        fImporter.ReportProgress("Reading sheet: " + fName + " - (row: " + std::to_string(row) + ')');
    // A row gets an entry if it has a style or a height of its own; other rows cost nothing and
    // follow the default.
    if (hasXF || !(height & kRowHasDefaultHeight)) {
        // The flag shares its field with the height and has to be cleared first. A height of 300
        // twips gives 15 points.
        const float points = float(height & ~kRowHasDefaultHeight) / kTwipsPerPoint;
        fImporter.Allowance().Spend(kEntryCost);
        fPart->RowInfo().AddInfo(row, points, hasXF ? fImporter.CreateStyleFromXFIndex(xfIndex) : nullptr);
    }
}

void TImportSheet::ReadColInfoRecord()
{
    const uint16 first = fReader.ReadShort();
    const uint16 last = fReader.ReadShort();
    // The cast keeps a width with its top bit set from turning negative.
    const double width =
        uint16(fReader.ReadShort()) * double(fGlobals.GetStandardCharWidth()) / kColumnWidthUnits;
    TTranslatorStyle* style = fImporter.CreateStyleFromXFIndex(fReader.ReadShort());

    // A 16-bit counter would wrap round at a last column of 65535 and loop for ever. The size of
    // the set ends the loop too.
    for (size_t column = first; column <= last && column < fFormattedColumns.size(); column++) {
        // The first record for a column wins. Repeated ranges therefore add at most one entry for
        // a column, however many records name it.
        if (fFormattedColumns[column])
            continue;
        fFormattedColumns.set(column);
        fImporter.Allowance().Spend(kEntryCost);
        fPart->ColumnInfo().AddInfo(column, std::rint(width), style);
    }
}

void TImportSheet::ReadDefColWidthRecord()
{
    const uint16 characters = fReader.ReadShort();
    // This width is in whole characters, unlike that of a COLINFO record, so it is not divided by
    // the units.
    fPart->ColumnInfo().SetDefaultWidth(std::rint(characters * fGlobals.GetStandardCharWidth()));
}

void TImportSheet::ReadDefRowHeightRecord()
{
    fReader.ReadShort();  // options
    const float points = float(uint16(fReader.ReadShort())) / kTwipsPerPoint;
    // For rows, what is set as the width is the height.
    fPart->RowInfo().SetDefaultWidth(points);
}

void TImportSheet::ReadSheetWindowInfoRecord()
{
    const uint16 options = fReader.ReadShort();
    fPart->SetShowFormulas(options & kWindowShowsFormulas);
    fPart->SetShowGrid(options & kWindowShowsGrid);
    fPart->SetShowColumnHeader(options & kWindowShowsHeaders);
    fPart->SetShowRowHeader(options & kWindowShowsHeaders);
    fPart->SetShowZeros(options & kWindowShowsZeros);
}

void TImportSheet::ReadHeaderFooterRecord(bool isHeader)
{
    // An empty record means no header or footer, and leaves the sheet without that part.
    if (fReader.BytesLeft() == 0)
        return;
    auto part = std::make_unique<TTranslatorPart_WP>(fImporter.TransDoc());
    AddHeaderText(fReader.ReadCountedText(), *part);
    fImporter.Allowance().Spend(part->SpecialCharacters() * kEntryCost);
    if (isHeader)
        fSheet->SetHeaderPart(std::move(part));
    else
        fSheet->SetFooterPart(std::move(part));
}

// The count is of no use: the table grows with the EXTERNSHEET records that do follow.
void TImportSheet::ReadExternalCountRecord()
{
    fReader.ReadShort();
}

TImportSheet::CellHeader TImportSheet::ReadCellHeader()
{
    // The braces fix the order of the three reads as row, column, XF index. The arguments of a
    // function call would not.
    return {uint16(fReader.ReadShort()), uint16(fReader.ReadShort()), uint16(fReader.ReadShort())};
}

void TImportSheet::ReadBlankRecord()
{
    NewCell(ReadCellHeader(), 0);
}

void TImportSheet::ReadMULBlankRecord()
{
    // With 8 bytes left after row and column, the loop below finds room at 8, 6 and 4 and stops at
    // 2: three cells, and the last column's number stays unread.
    constexpr int32 kCellSize = sizeof(uint16);
    CellHeader cell = {uint16(fReader.ReadShort()), uint16(fReader.ReadShort())};
    // The columns run on to the edge of the sheet at most, where they would wrap round to the first.
    for (bool placed = true; placed && fReader.BytesLeft() >= kCellSize + kLastColumnSize; cell.column++) {
        cell.xfIndex = fReader.ReadShort();
        placed = NewCell(cell, 0) != nullptr;
    }
}

void TImportSheet::ReadNumberRecord()
{
    // Read in a statement of its own, since the order in which the arguments of a call are
    // evaluated is not fixed, and the value lies behind the header.
    const CellHeader cell = ReadCellHeader();
    SendNumber(cell, fReader.ReadDouble());
}

void TImportSheet::ReadRKRecord()
{
    const CellHeader cell = ReadCellHeader();
    SendNumber(cell, TBiffReader::RKToNum(fReader.ReadLong()));
}

void TImportSheet::ReadMULRKRecord()
{
    // Six bytes a cell: with 14 left, the loop below runs at 14 and at 8 and stops at 2, which
    // makes two cells.
    constexpr int32 kCellSize = sizeof(uint16) + sizeof(uint32);
    CellHeader cell = {uint16(fReader.ReadShort()), uint16(fReader.ReadShort())};
    for (bool placed = true; placed && fReader.BytesLeft() >= kCellSize + kLastColumnSize; cell.column++) {
        cell.xfIndex = fReader.ReadShort();
        // False once the import has failed or the column lies beyond any sheet. The later columns
        // of the record would fare no better.
        placed = SendNumber(cell, TBiffReader::RKToNum(fReader.ReadLong()));
    }
}

void TImportSheet::ReadLabelRecord()
{
    const CellHeader cell = ReadCellHeader();
    std::string text = fReader.ReadText(uint16(fReader.ReadShort()));
    if (TTranslatorCell_SS* added = NewCell(cell, text.size()))
        added->SetValueText(std::move(text));
}

void TImportSheet::ReadLabelSSTRecord()
{
    const CellHeader cell = ReadCellHeader();
    const std::string* text = fGlobals.StringsTable().GetString(fReader.ReadLong());
    // A cell uses a string of the table: one that is missing was lost to damage, to the table or the cell.
    if (!text)
        fImporter.NoteDamage();
    // A cell whose string is missing is still added, empty, so that its style is kept.
    TTranslatorCell_SS* added = NewCell(cell, text ? text->size() : 0);
    // A copy, as other cells may use the same string. Its size was charged for this cell above: a
    // string of 30,000 bytes in 1,000 cells costs 30 million.
    if (added && text)
        added->SetValueText(*text);
}

void TImportSheet::ReadBoolErrRecord()
{
    const CellHeader cell = ReadCellHeader();
    // The value comes before the byte that tells whether it is an error code or a boolean, so both
    // are read before a cell is made.
    const uint8 value = fReader.ReadChar();
    const bool isError = fReader.ReadChar() != 0;
    SendCell(cell, isError ? ErrorCell(value) : BooleanCell(value != 0));
}

// The output of fFormulas: makes a cell with the expression and the saved result. The status it
// returns tells the manager whether to send more.
status_t TImportSheet::OutputFormula(const TExcelFormula& formula)
{
    // A few bytes can point to long shared tokens, which were copied and walked for this formula,
    // so their full length is charged.
    fImporter.Allowance().Spend(formula.TokenBytes());
    const CellHeader header = {formula.Row(), formula.Column(), formula.XFIndex()};
    TTranslatorCell_SS result = CachedResult(formula);
    // Without tokens of its own the formula can't be shown as text, so the cell keeps the saved
    // result as a plain value.
    if (!formula.HasExpression()) {
        SendCell(header, std::move(result));
        return fImporter.Error();
    }

    // The cell is filled where it is kept; it shows the result's text.
    std::string text = formula.UnParse(fGlobals);
    if (TTranslatorCell_SS* cell = NewCell(header, Length(result.ValueText()) + text.size())) {
        cell->SetKind(kCellFormula);
        cell->SetValueText(result.ValueText().value_or(""));
        cell->SetFormulaText(std::move(text));
        // TextCell sets no kind, unlike the makers of number, boolean and error cells, so a text
        // result gets its kind here.
        if (result.Kind() == kCellUntyped)
            result.SetKind(kCellString);
        // Moved last, because the text of the result is read above.
        cell->SetResult(std::move(result));
    }
    return fImporter.Error();
}

TTranslatorCell_SS TImportSheet::CachedResult(const TExcelFormula& formula)
{
    // A number is adjusted for dates by the cell's XF, as in a NUMBER record. A text result whose
    // STRING record did not come has an empty text.
    const std::optional<FormulaResultType> type = formula.ResultType();
    if (!type)
        return NumberCell(AdjustTimeValue(formula.ResultNumber(), formula.XFIndex()));
    if (type == kBooleanResult)
        return BooleanCell(formula.ResultCode() != 0);
    return type == kErrorResult ? ErrorCell(formula.ResultCode()) : TextCell(formula.ResultText());
}

// Null for an XF outside the table, which has no lasting style.
TImportSheet::XFFacts* TImportSheet::FactsOf(uint16 xfIndex)
{
    // The entries grow up to the highest index in use: index 20 on an empty list makes 21. The
    // size of the XF table is the bound, so a damaged index of 65535 does not blow them up. A
    // later call may grow them again, so the pointer is for use at once.
    if (xfIndex < fXFFacts.size())
        return &fXFFacts[xfIndex];
    if (xfIndex >= fGlobals.XFTable().CountItems())
        return nullptr;
    fXFFacts.resize(size_t(xfIndex) + 1);
    return &fXFFacts[xfIndex];
}

double TImportSheet::AdjustTimeValue(double value, uint16 xfIndex)
{
    XFFacts* facts = FactsOf(xfIndex);
    if (!facts)
        return DateFromWorkbook(value, fGlobals.XFDateKind(xfIndex), fGlobals.Uses1904());
    // The kind is looked up once for an XF and then kept, since a sheet may hold very many numbers
    // of few formats.
    if (!facts->dateKind)
        facts->dateKind = fGlobals.XFDateKind(xfIndex);
    return DateFromWorkbook(value, *facts->dateKind, fGlobals.Uses1904());
}

TTranslatorStyle* TImportSheet::StyleOf(uint16 xfIndex)
{
    XFFacts* facts = FactsOf(xfIndex);
    // The quick way for most cells of a style that was met before; the importer is asked
    // otherwise.
    if (facts && facts->style)
        return facts->style;
    TTranslatorStyle* style = fImporter.CreateStyleFromXFIndex(xfIndex);
    // Kept only once the table keeps it too, so that every cell gets the style that the table gives.
    if (facts && fGlobals.XFTable().GetXFStylePtr(xfIndex) == style)
        facts->style = style;
    return style;
}

bool TImportSheet::SendNumber(CellHeader header, double value)
{
    const double adjusted = AdjustTimeValue(value, header.xfIndex);
    // Made from the adjusted number, so that text and value agree, and made before the cell, whose
    // cost includes its length.
    std::string text = NumberText(adjusted);
    TTranslatorCell_SS* cell = NewCell(header, text.size());
    if (cell)
        FillValue(*cell, kCellDouble, adjusted, std::move(text));
    return cell != nullptr;
}

void TImportSheet::SendCell(CellHeader header, TTranslatorCell_SS cell)
{
    // Both texts are measured for the cost before NewCell moves the cell away.
    NewCell(header, Length(cell.ValueText()) + Length(cell.FormulaText()), &cell);
}

// Adds the given cell, or else an empty one, at the header's position and with its style; null once the
// import has failed, and for a position beyond every sheet. Most cells are filled where they are kept, since
// a cell is large.
TTranslatorCell_SS* TImportSheet::NewCell(CellHeader header, size_t textBytes, TTranslatorCell_SS* given)
{
    // Charged before the check, so the cell that would exceed the allowance is not made.
    fImporter.Allowance().Spend(sizeof(TTranslatorCell_SS) + textBytes);
    if (fImporter.Error() != B_OK)
        return nullptr;
    // What no sheet has room for would import, yet could be written to no workbook.
    if (!LiesInAnySheet(header.row, header.column)) {
        fImporter.LeaveOutCellBeyondSheets();
        return nullptr;
    }
    const std::pair<int32, int32> position(header.row, header.column);
    // Pairs compare by row, then by column: (5, 0) after (4, 200) is in order, (4, 3) after (5, 0)
    // is not. A position that is repeated does not count as out of order.
    fCellsOutOfOrder |= position < fLastPosition;
    fLastPosition = position;
    if (given)
        given->SetCellID(header.row, header.column);
    // The cell is filled through this reference to where the part keeps it. Callers do so before
    // they add another, as adding may move cells.
    TTranslatorCell_SS& cell =
        given ? fPart->AddCell(std::move(*given)) : fPart->AddCell(header.row, header.column);
    // The style comes last, so a cell that was refused above makes no style.
    cell.SetStylePtr(StyleOf(header.xfIndex));
    return &cell;
}
