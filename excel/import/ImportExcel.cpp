/*
 * Runs the whole import: DoTranslate reads the globals into the tables of fGlobals, turns named
 * styles, sheets and names into parts of fDoc, and writes fDoc last. The steps share one reader
 * and one allowance; Error() joins the failures of both, and the loops over sheets and names stop
 * on it. Damage is just noted on the way, so that what can be read survives, and an alert tells of
 * it before the document is written.
 */
#include "excel/import/ImportExcel.h"

#include "excel/biff/Text.h"
#include "excel/formula/ExcelToken.h"
#include "excel/import/ImportSheet.h"
#include "kit/shell/Formats.h"
#include "platform/interface/Alert.h"
#include "platform/support/Diagnostics.h"

#include <set>

namespace {

constexpr size_t kLabelLimit = 127;
constexpr size_t kDescriptionLimit = 4095;

status_t RefusePassword()
{
    BAlert("Password Alert", "This file is password protected and can not be opened.", "OK", B_STOP_ALERT)
        .Go();
    return B_CANCELED;
}

void WarnOfDamage()
{
    BAlert("Damage Alert", "This workbook is damaged. What could be read of it is kept.", "OK",
           B_WARNING_ALERT)
        .Go();
}

void WarnOfCellsBeyondSheets()
{
    BAlert("Size Alert",
           "This workbook has cells beyond the 16,384 columns of any sheet, which are damaged and left out.",
           "OK", B_WARNING_ALERT)
        .Go();
}

}  // namespace

// The members are built in the order of their declaration. The reader has to come before the
// allowance, which needs the size of its data, and before the globals, which need its version.
TImportExcel::TImportExcel(BPositionIO& input, TBlockStreamWriter& writer, const BMessage* ioExtension)
    : fWriter(writer),
      fReader(input),
      fAllowance(fReader.DataSize()),
      fDoc(ioExtension),
      fGlobals(fReader.Version())
{
}

status_t TImportExcel::DoTranslate()
{
    // B_ERROR is how a compound file says that it is damaged; any other failure is the input's own.
    if (fReader.DataSize() == 0)
        return Error() == B_OK || Error() == B_ERROR ? kUnusableInput : Error();

    TRACE("Version: %#6.4hx\n", fReader.Version());
    ReportProgress("Read work book globals...");
    if (const status_t status = ReadWorkBookGlobals(); status != B_OK)
        return status;
    CreateNamedStyles();
    ReadSheets();
    CreateNamedReferences();
    // A failed import ends here, before the alerts, which speak of a workbook that is kept.
    if (Error() != B_OK)
        return Error();
    if (fDamaged || fReader.Damaged()) {
        // Damage that left no sheet is a failure. An undamaged workbook whose sheets were all left
        // out is still written.
        if (fDoc.Sheets() == 0)
            return B_ERROR;
        WarnOfDamage();
    }
    if (fCellsBeyondSheets)
        WarnOfCellsBeyondSheets();
    return fDoc.Write(fWriter);
}

void TImportExcel::ReportProgress(std::string_view label) const
{
    fDoc.SendProgress(CutText(label, kLabelLimit), TTranslatorDoc::kNoPercentage);
}

status_t TImportExcel::ReadWorkBookGlobals()
{
    bool encrypted = false;
    // The first record may be a BOF, which is that of the globals themselves; a later one counts
    // as damage.
    for (bool first = true; !encrypted && fReader.NextRecord(); first = false) {
        TRACE("[GLOBALS] Offset: %#6.4hx  Record ID: %#6.4hx  Record Size: %#6.4hx\n",
              uint16(fReader.GetFilePos()), fReader.RecordID(), uint16(fReader.RecordSize()));
        // The globals hold no substream: this one is a sheet's, and their end was lost.
        if (!first && fReader.RecordID() == kBOFRecord)
            NoteDamage();
        // What follows a FILEPASS record is encrypted, so the loop ends after this record and its
        // contents are not taken for tables.
        encrypted = RecordCode(fReader.RecordID()) == kFilePassRecord;
        ReadGlobalsRecord();
    }
    // Every workbook has a sheet.
    if (fGlobals.SheetsTable().CountItems() == 0)
        NoteDamage();
    TRACE("Sheets: %d\n", fGlobals.SheetsTable().CountItems());
    TRACE("Fonts: %d\n", fGlobals.FontsTable().CountItems());
    TRACE("Extended Formats (XF): %d\n", fGlobals.XFTable().CountItems());
    TRACE("Formats: %d\n", fGlobals.FormatsTable().CountItems());
    // Encryption goes before any other failure. Its status makes DoTranslate return at once, so
    // the damage noted above for want of sheets raises no second alert.
    return encrypted ? RefusePassword() : Error();
}

void TImportExcel::ReadGlobalsRecord()
{
    switch (RecordCode(fReader.RecordID())) {
    case RecordCode(kExternSheetRecord):
        fGlobals.EXTSheetsTable().ReadEXTSheet(fReader, fGlobals.EXTNamesTable().CountItems());
        break;
    case RecordCode(kNameRecord): fGlobals.NamesTable().ReadName(fReader); break;
    case RecordCode(kFormatRecord): fGlobals.FormatsTable().ReadFormat(fReader); break;
    case RecordCode(k1904Record): fGlobals.SetUses1904(fReader.ReadShort() != 0); break;
    case RecordCode(kExternNameRecord): fGlobals.EXTNamesTable().ReadEXTName(fReader); break;
    case RecordCode(kFontRecord): fGlobals.FontsTable().ReadFont(fReader); break;
    case RecordCode(kCodePageRecord): ReadCodePageRecord(); break;
    case RecordCode(kBoundSheetRecord): fGlobals.SheetsTable().ReadSheet(fReader); break;
    case RecordCode(kPaletteRecord): ReadPaletteRecord(); break;
    case RecordCode(kStyleRecord): fGlobals.StylesTable().ReadStyle(fReader); break;
    case RecordCode(kXFRecord): fGlobals.XFTable().ReadXF(fReader); break;
    case RecordCode(kSSTRecord): ReadSSTRecord(); break;
    case RecordCode(kSupBookRecord):
        fGlobals.SupBooksTable().ReadSupBook(fReader, fGlobals.EXTNamesTable().CountItems());
        break;
    default: break;
    }
}

void TImportExcel::ReadCodePageRecord()
{
    const int32 conversion = ConversionForWorkbook(fReader.ReadShort());
    fReader.SetTextConversion(conversion);
    fGlobals.SetTextConversion(conversion);
}

// The workbook's own colours are dropped: the default palette stays in force.
void TImportExcel::ReadPaletteRecord()
{
    // The count may claim more colours than the record holds, so the loop also ends when
    // CheckContinue finds no further four bytes.
    for (uint16 left = fReader.ReadShort(); left > 0 && fReader.CheckContinue(sizeof(uint32)); left--)
        fReader.ReadLong();
}

void TImportExcel::ReadSSTRecord()
{
    fReader.ReadLong();  // how many cells use the strings
    // The count is unsigned, so a huge one does not turn negative and skip the strings; the loop
    // still ends where the data does. Strings are added in the order of the file, because LABELSST
    // cells name them by their position.
    for (uint32 left = fReader.ReadLong(); left > 0 && fReader.CheckContinue(sizeof(uint16)); left--)
        fGlobals.StringsTable().AddString(fReader.ReadUnicodeString(uint16(fReader.ReadShort())));
    // The strings fill the record. Bytes beyond them mean that their lengths or options were damaged, as
    // zeros make many empty strings. (Writers do give fewer strings than they count.)
    if (fReader.BytesLeft() > 0)
        NoteDamage();
}

void TImportExcel::CreateNamedStyles()
{
    fGlobals.StylesTable().AddNamedStyles(fDoc.StylesTable(), fGlobals);
}

void TImportExcel::ReadSheets()
{
    const TSheetsTable& sheets = fGlobals.SheetsTable();
    // A substream that begins where the globals or a sheet end, yet no sheet of the globals, was listed by a
    // record that damage changed.
    std::set<int32> listed;
    // The starts are collected before the first check, since sheets may follow one another in the
    // stream in another order than in the table.
    for (int32 index = 0; index < sheets.CountItems(); index++)
        listed.insert(sheets.SheetStart(index));
    const auto checkNext = [&] {
        // Looks just past what was read last. A substream there that the table does not list means
        // that a sheet would be lost without a word.
        if (const int32 next = fReader.NextStart(); fReader.BeginsSubstream(next) && !listed.contains(next))
            NoteDamage();
    };
    checkNext();

    for (int32 index = 0; index < sheets.CountItems() && Error() == B_OK; index++) {
        const std::string& name = *sheets.SheetName(index);
        ReportProgress("Reading sheet: " + name);
        // The temporary TImportSheet is gone before AddSheet runs, so the globals no longer point
        // to its external tables by then. A sheet that gives null is left out, and the loop goes
        // on with the next.
        if (auto sheet = TImportSheet(*this, name).ReadSheet(sheets.SheetStart(index)))
            fDoc.AddSheet(std::move(sheet));
        checkNext();
    }
}

void TImportExcel::CreateNamedReferences()
{
    const TNamesTable& names = fGlobals.NamesTable();
    for (int32 index = 0; index < names.CountItems() && Error() == B_OK; index++) {
        ByteCursor noVariableData;
        const std::string text =
            '=' + TExcelToken(fGlobals).EmitExpression(names.Definition(index), noVariableData);
        // The full text is charged, not the part that is kept: a name that expands to 10,000 bytes
        // costs 10,000, though its description is then cut to the limit of 4095. The loop
        // condition sees an exhausted allowance before the next name.
        fAllowance.Spend(text.size());

        TNamedReference reference;
        reference.SetName(*names.Name(index));
        reference.SetDescription(std::string(CutText(text, kDescriptionLimit)));
        fDoc.AddNamedReference(std::move(reference));
    }
}

// Gives the style that the XF table remembers, or else makes one and has the table remember it.
// The document's style table takes over the style; the XF table gets a plain pointer to it.
TTranslatorStyle* TImportExcel::CreateStyleFromXFIndex(uint16 xfIndex)
{
    TExcelXFTable& table = fGlobals.XFTable();
    if (TTranslatorStyle* known = table.GetXFStylePtr(xfIndex))
        return known;

    // An index outside the table is not remembered, and costs a style every time.
    constexpr size_t kStyleCost = 512;
    fAllowance.Spend(kStyleCost);

    auto style = std::make_unique<TTranslatorStyle>();
    style->SetStyleType(kCellStyle);
    table.AddXFDataToStyle(xfIndex, *style);
    // From here on the pointer that AddStyle returns is the one to use, as `style` is empty after
    // the move.
    TTranslatorStyle* added = fDoc.StylesTable().AddStyle(std::move(style));
    table.SetXFStylePtr(xfIndex, added);
    return added;
}
