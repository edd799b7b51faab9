/*
 * Connects Word documents and the kit's block stream to the translation interface, through
 * constant format tables and free functions that the host looks up by name. Identify matches a
 * source against the tables and probes it for a Word document. Translate takes the type found
 * there and runs one direction, TImportWORD or TExportWORD. No state is kept between calls.
 */
#include "kit/shell/CreditsView.h"
#include "kit/shell/Formats.h"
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
    // Whatever the importer throws ends here as B_ERROR, so a failed import reaches the caller as
    // a status.
    try {
        return ImportToStream(destination, kWordKind, [&](TBlockStreamWriter& writer) {
            return TImportWORD(source, writer, ioExtension).DoTranslate();
        });
    } catch (...) {
        return B_ERROR;
    }
}

status_t Export(BPositionIO& source, BPositionIO& destination)
{
    return ExportFromStream(
        source, [&](TBlockStreamReader& reader) { return TExportWORD(reader, destination).DoTranslate(); });
}

}  // namespace

const char translatorName[] = "DocPorter";
const char translatorInfo[] = "Version 2.0";
const int32 translatorVersion = 200;

const translation_format inputFormats[] = {kWordDocumentFormat, kWordStreamFormat, kEndOfFormats};
const translation_format outputFormats[] = {kWordStreamFormat, kWordDocumentFormat, kEndOfFormats};
// Runs parallel to outputFormats, end marker included: entry 0, the word stream, comes from an
// import, entry 1 does not. Reorder both arrays together.
const bool outputIsImport[] = {true, false, false};

status_t Identify(BPositionIO* inSource, const translation_format* inFormat, BMessage*,
                  translator_info* outInfo, uint32 outType)
{
    // Being a compound file is not enough: the probe gives null unless there is a kDocumentStream
    // entry.
    return IdentifyInput(
        {inputFormats, outputFormats, outputIsImport}, *inSource, inFormat, outInfo, outType,
        [&] { return getOleEntry(TOLEReader(inSource), kDocumentStream) ? &kWordDocumentFormat : nullptr; });
}

status_t Translate(BPositionIO* inSource, const translator_info* inInfo, BMessage* ioExtension, uint32,
                   BPositionIO* outDestination)
{
    // The source's type alone picks the direction.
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
