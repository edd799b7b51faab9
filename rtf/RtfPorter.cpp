/*
 * Joins the RTF reader and writer to the translator interface. Identify settles what a stream
 * holds, and Translate picks the direction from the type found: RTF or plain text goes through
 * Import to the word-processing stream, and that stream goes through Export to RTF. Both format
 * lists serve Identify as well as the callers that read them.
 */
#include "kit/shell/CreditsView.h"
#include "kit/shell/Formats.h"
#include "rtf/ExportRTF.h"
#include "rtf/ImportRTF.h"
#include "rtf/StatusRTF.h"

namespace {

constexpr uint32 kRTFType = 'RTF ';
constexpr uint32 kTextType = 'TEXT';
constexpr float kRTFQuality = 0.9F;

status_t Import(BPositionIO& source, BPositionIO& destination)
{
    const status_t status = ImportToStream(destination, kWordKind, [&](TBlockStreamWriter& writer) {
        return TImportRTF(source, writer).DoTranslate();
    });
    // Syntax errors, 10 to 13, become one system error. Others pass unchanged, such as
    // kEndInsideControlWord, which is 3.
    return status >= kNoGroupToClose && status <= kBadTableEntry ? B_ILLEGAL_DATA : status;
}

status_t Export(BPositionIO& source, BPositionIO& destination)
{
    return ExportFromStream(
        source, [&](TBlockStreamReader& reader) { return TExportRTF(reader, destination).DoTranslate(); });
}

}  // namespace

const char translatorName[] = "RtfPorter";
const char translatorInfo[] = "Version 2.0";
const int32 translatorVersion = 101;

// The first row must stay the RTF one, because Identify points to it by its index.
const translation_format inputFormats[] = {
    {kRTFType, kWordKind, kRTFQuality, 1, kRTFMIMEType, "Rich Text Format (RTF)"},
    {kRTFType, kWordKind, kRTFQuality, 1, "text/*", "Text as RTF"},
    kWordStreamFormat,
    kEndOfFormats,
};

const translation_format outputFormats[] = {
    kWordStreamFormat,
    {kRTFType, kWordKind, kRTFQuality, 1, kRTFMIMEType, "RTF"},
    kEndOfFormats,
};

status_t Identify(BPositionIO* inSource, const translation_format* inFormat, BMessage*,
                  translator_info* outInfo, uint32 outType)
{
    // The test runs on the opening bytes alone, so a damaged file that begins rightly is still
    // identified as RTF and fails only in Translate.
    return IdentifyInput({inputFormats, outputFormats}, *inSource, inFormat, outInfo, outType,
                         [&] { return StartsWith(*inSource, "{\\rtf") ? &inputFormats[0] : nullptr; });
}

status_t Translate(BPositionIO* inSource, const translator_info* inInfo, BMessage*, uint32,
                   BPositionIO* outDestination)
{
    switch (inInfo->type) {
    case kRTFType:
    case kTextType: return Import(*inSource, *outDestination);
    case kWordKind: return Export(*inSource, *outDestination);
    default: return B_NO_TRANSLATOR;
    }
}

status_t MakeConfig(BMessage* /*ioExtension*/, BView** outView, BRect* outExtent)
{
    return MakeCreditsConfig(translatorName, outView, outExtent);
}
