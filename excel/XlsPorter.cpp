// The entry points of the add-on.

#include "compound/OLEFormat.h"
#include "excel/export/ExportExcel.h"
#include "excel/import/ImportExcel.h"
#include "kit/shell/CreditsView.h"
#include "kit/shell/Formats.h"
#include "kit/stream/BlockStreamReader.h"
#include "kit/stream/BlockStreamWriter.h"

namespace {

constexpr uint32 kWorkbookType = 'XLS5';

constexpr translation_format WorkbookFormat(const char* mimeType, const char* name)
{
    return {kWorkbookType, kSpreadsheetKind, 0.9F, 1, mimeType, name};
}

bool IsCompoundFile(BPositionIO& source)
{
    std::string signature(kOLESignature.size(), '\0');
    return source.Seek(0, SEEK_SET) == 0 && source.ReadExactly(signature.data(), signature.size()) == B_OK
           && signature == kOLESignature;
}

status_t Import(BPositionIO& source, BMessage* ioExtension, BPositionIO& destination)
{
    TBlockStreamWriter writer(destination);
    const status_t status = writer.CreateStream(kSuiteGroup, kSpreadsheetKind);
    return status == B_OK ? TImportExcel(source, writer, ioExtension).DoTranslate() : status;
}

status_t Export(BPositionIO& source, BPositionIO& destination)
{
    TBlockStreamReader reader(source);
    const status_t status = reader.OpenStream();
    return status == B_OK ? TExportExcel(reader, destination).DoTranslate() : status;
}

}  // namespace

const char translatorName[] = "XlsPorter";
const char translatorInfo[] = "Version 2.0";
const int32 translatorVersion = 200;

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

const bool outputIsImport[] = {true, false, false};

// Any compound file passes for a workbook here; Translate finds out whether it holds one.
status_t Identify(BPositionIO* inSource, const translation_format* inFormat, BMessage* /*ioExtension*/,
                  translator_info* outInfo, uint32 outType)
{
    const translation_format* wanted = FindFormat(outputFormats, outType);
    if (!outInfo || (outType != 0 && !wanted))
        return B_NO_TRANSLATOR;

    TBlockStreamReader reader(*inSource);
    if (reader.OpenStream() == B_OK) {
        if (wanted && outputIsImport[wanted - outputFormats])
            return B_NO_TRANSLATOR;
        return DescribeFormat(inFormat ? inFormat : FindFormat(inputFormats, reader.MinorKind()), *outInfo);
    }
    if (!IsCompoundFile(*inSource))
        return B_NO_TRANSLATOR;
    return DescribeFormat(inFormat ? inFormat : &inputFormats[0], *outInfo);
}

status_t Translate(BPositionIO* inSource, const translator_info* inInfo, BMessage* ioExtension,
                   uint32 /*outType*/, BPositionIO* outDestination)
{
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
