#include "kit/shell/CreditsView.h"
#include "kit/shell/Formats.h"
#include "kit/stream/BlockStreamReader.h"
#include "kit/stream/BlockStreamWriter.h"
#include "platform/app/Message.h"
#include "word/export/ExportWORD.h"
#include "word/import/ImportWORD.h"

namespace {

constexpr uint32 kWordDocumentType = 'MSWD';
constexpr translation_format kWordDocumentFormat = {
    kWordDocumentType, kWordKind, 0.9F, 1, kWordMimeType, "Microsoft Word",
};

status_t Import(BPositionIO& source, BPositionIO& destination, const BMessage* ioExtension)
{
    try {
        TBlockStreamWriter writer(destination);
        if (writer.CreateStream(kSuiteGroup, kWordKind) != B_OK)
            return writer.Error();
        return TImportWORD(source, writer, ioExtension).DoTranslate();
    } catch (...) {
        return B_ERROR;
    }
}

status_t Export(BPositionIO& source, BPositionIO& destination)
{
    TBlockStreamReader reader(source);
    if (const status_t status = reader.OpenStream(); status != B_OK)
        return status;
    return TExportWORD(reader, destination).DoTranslate();
}

}  // namespace

const char translatorName[] = "DocPorter";
const char translatorInfo[] = "Version 2.0";
const int32 translatorVersion = 200;

const translation_format inputFormats[] = {kWordDocumentFormat, kWordStreamFormat, kEndOfFormats};
const translation_format outputFormats[] = {kWordStreamFormat, kWordDocumentFormat, kEndOfFormats};
const bool outputIsImport[] = {true, false, false};

status_t Identify(BPositionIO* inSource, const translation_format* inFormat, BMessage*,
                  translator_info* outInfo, uint32 outType)
{
    if (!outInfo)
        return B_NO_TRANSLATOR;
    outInfo->quality = 0;
    const translation_format* output = FindFormat(outputFormats, outType);
    if (outType != 0 && !output)
        return B_NO_TRANSLATOR;

    TBlockStreamReader reader(*inSource);
    if (reader.OpenStream() == B_OK) {
        if (output && outputIsImport[output - outputFormats])
            return B_NO_TRANSLATOR;
        return DescribeFormat(inFormat ? inFormat : FindFormat(inputFormats, reader.MinorKind()), *outInfo);
    }
    if (!getOleEntry(TOLEReader(inSource), kDocumentStream))
        return B_NO_TRANSLATOR;
    return DescribeFormat(inFormat ? inFormat : &kWordDocumentFormat, *outInfo);
}

status_t Translate(BPositionIO* inSource, const translator_info* inInfo, BMessage* ioExtension, uint32,
                   BPositionIO* outDestination)
{
    switch (inInfo->type) {
    case kWordDocumentType: return Import(*inSource, *outDestination, ioExtension);
    case kWordKind: return Export(*inSource, *outDestination);
    default: return B_NO_TRANSLATOR;
    }
}

status_t GetConfigMessage(BMessage* ioExtension)
{
    if (!ioExtension)
        return B_BAD_VALUE;
    ioExtension->AddBool("supports_tables", true);
    ioExtension->AddBool("supports_graphics", false);
    return B_OK;
}

status_t MakeConfig(BMessage* /*ioExtension*/, BView** outView, BRect* outExtent)
{
    return MakeCreditsConfig(translatorName, outView, outExtent);
}
