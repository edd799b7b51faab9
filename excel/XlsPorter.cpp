/*
 * Offers the Excel importer and exporter to the Translation Kit as one translator. Identify
 * matches a source against the format tables, and Translate picks the direction from the type in
 * the translator_info it is given: workbooks go through Import to the spreadsheet stream, and that
 * stream goes through Export to a workbook. The work itself is left to TImportExcel and
 * TExportExcel, whose status is passed back.
 */
#include "compound/OLEFormat.h"
#include "excel/export/ExportExcel.h"
#include "excel/import/ImportExcel.h"
#include "kit/shell/CreditsView.h"
#include "kit/shell/Formats.h"

namespace {

constexpr uint32 kWorkbookType = 'XLS5';

// These formats share one type and group and differ only in MIME type and name, so one case in
// Translate serves them all.
constexpr translation_format WorkbookFormat(const char* mimeType, const char* name)
{
    return {kWorkbookType, kSpreadsheetKind, 0.9F, 1, mimeType, name};
}

status_t Import(BPositionIO& source, BMessage* ioExtension, BPositionIO& destination)
{
    return ImportToStream(destination, kSpreadsheetKind, [&](TBlockStreamWriter& writer) {
        return TImportExcel(source, writer, ioExtension).DoTranslate();
    });
}

status_t Export(BPositionIO& source, BPositionIO& destination)
{
    return ExportFromStream(
        source, [&](TBlockStreamReader& reader) { return TExportExcel(reader, destination).DoTranslate(); });
}

}  // namespace

const char translatorName[] = "XlsPorter";
const char translatorInfo[] = "Version 2.0";
const int32 translatorVersion = 200;

// Identify answers with the first element for a compound file, so a workbook format has to stay
// there.
const translation_format inputFormats[] = {
    WorkbookFormat("application/vnd.ms-excel", "Microsoft Excel"),
    WorkbookFormat(kWrittenMimeType, "Microsoft Excel 5.0 (Mac)"),
    WorkbookFormat("application/x-MacOS-XLS8", "Microsoft Excel 98 (Mac)"),
    WorkbookFormat("application/x-excel", "Microsoft Excel"),
    kSpreadsheetStreamFormat,
    kEndOfFormats,
};

const translation_format outputFormats[] = {
    kSpreadsheetStreamFormat,
    WorkbookFormat(kWrittenMimeType, "Microsoft Excel"),
    kEndOfFormats,
};

// Runs parallel to outputFormats, end marker included: a format added or moved there needs its
// flag here at the same index.
const bool outputIsImport[] = {true, false, false};

// Any compound file passes for a workbook here; Translate finds out whether it holds one.
status_t Identify(BPositionIO* inSource, const translation_format* inFormat, BMessage* /*ioExtension*/,
                  translator_info* outInfo, uint32 outType)
{
    return IdentifyInput({inputFormats, outputFormats, outputIsImport}, *inSource, inFormat, outInfo, outType,
                         [&] { return StartsWith(*inSource, kOLESignature) ? &inputFormats[0] : nullptr; });
}

status_t Translate(BPositionIO* inSource, const translator_info* inInfo, BMessage* ioExtension,
                   uint32 /*outType*/, BPositionIO* outDestination)
{
    // The output type is not consulted, since each input type has just one direction.
    switch (inInfo->type) {
    case kWorkbookType: return Import(*inSource, ioExtension, *outDestination);
    case kSpreadsheetKind: return Export(*inSource, *outDestination);
    default: return B_NO_TRANSLATOR;
    }
}

status_t MakeConfig(BMessage* /*ioExtension*/, BView** outView, BRect* outExtent)
{
    return MakeCreditsConfig(translatorName, outView, outExtent);
}
