#include "kit/shell/CreditsView.h"
#include "kit/shell/Formats.h"
#include "kit/stream/BlockStreamReader.h"
#include "kit/stream/BlockStreamWriter.h"
#include "rtf/ExportRTF.h"
#include "rtf/ImportRTF.h"
#include "rtf/StatusRTF.h"

namespace {

constexpr uint32 kRTFType = 'RTF ';
constexpr uint32 kTextType = 'TEXT';
constexpr float kRTFQuality = 0.9F;

bool StartsLikeRTF(BPositionIO& source)
{
    constexpr std::string_view kSignature = "{\\rtf";
    std::string start(kSignature.size(), '\0');
    return source.Seek(0, SEEK_SET) == 0 && source.ReadExactly(start.data(), start.size()) == B_OK
           && start == kSignature;
}

status_t Import(BPositionIO& source, BPositionIO& destination)
{
    TBlockStreamWriter writer(destination);
    if (writer.CreateStream(kSuiteGroup, kWordKind) != B_OK)
        return writer.Error();
    const status_t status = TImportRTF(source, writer).DoTranslate();
    return status >= kNoGroupToClose && status <= kBadTableEntry ? B_ILLEGAL_DATA : status;
}

status_t Export(BPositionIO& source, BPositionIO& destination)
{
    TBlockStreamReader reader(source);
    if (const status_t status = reader.OpenStream(); status != B_OK)
        return status;
    return TExportRTF(reader, destination).DoTranslate();
}

}  // namespace

const char translatorName[] = "RtfPorter";
const char translatorInfo[] = "Version 2.0";
const int32 translatorVersion = 101;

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
    if (!outInfo)
        return B_NO_TRANSLATOR;
    outInfo->quality = 0;
    if (outType != 0 && !FindFormat(outputFormats, outType))
        return B_NO_TRANSLATOR;

    TBlockStreamReader reader(*inSource);
    if (reader.OpenStream() == B_OK)
        return DescribeFormat(inFormat ? inFormat : FindFormat(inputFormats, reader.MinorKind()), *outInfo);
    if (!StartsLikeRTF(*inSource))
        return B_NO_TRANSLATOR;
    return DescribeFormat(inFormat ? inFormat : &inputFormats[0], *outInfo);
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
