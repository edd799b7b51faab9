#include "kit/shell/Formats.h"
#include "platform/storage/File.h"
#include "platform/storage/NodeInfo.h"
#include "text/BlockStreamToText.h"
#include "text/ConfigView.h"
#include "text/Sniffing.h"
#include "text/TextFormats.h"
#include "text/TextToBlockStream.h"

const char translatorName[] = "TxtPorter";
const char translatorInfo[] = "Version 2.0";
const int32 translatorVersion = 102;

const translation_format inputFormats[] = {
    {kPlainTextType, kWordKind, 0.5F, 1, "text/*", "Text"},
    {kTabDelimitedType, kSpreadsheetKind, 0.3F, 1, "text/*", "Tab-delimited text"},
    {kCommaDelimitedType, kSpreadsheetKind, 0.3F, 1, "text/*", "Comma-delimited text"},
    kWordStreamFormat,
    kSpreadsheetStreamFormat,
    kEndOfFormats,
};

const translation_format outputFormats[] = {
    kWordStreamFormat,
    kSpreadsheetStreamFormat,
    {kPlainTextType, kWordKind, 0.5F, 1, "text/plain", "Plain Text"},
    {kTabDelimitedType, kSpreadsheetKind, 0.3F, 1, "text/tab-separated-values", "Tab-delimited text"},
    {kCommaDelimitedType, kSpreadsheetKind, 0.3F, 1, "text/x-comma-separated-values", "Comma-delimited text"},
    kEndOfFormats,
};

const bool outputIsImport[] = {true, true, false, false, false, false};

namespace {

constexpr size_t kSampleSize = 32768;
constexpr float kPlainQuality = 0.5F;
constexpr float kStyledQuality = 0.6F;

Preferences SettingsFor(const BMessage* ioExtension)
{
    Preferences settings;
    ReadPreferences(&settings);
    GetPrefsFromMessage(ioExtension, settings);
    return settings;
}

bool HasTextType(BFile& file)
{
    std::string type;
    return BNodeInfo(&file).GetType(&type) == B_OK && type.starts_with("text/");
}

bool HasStyles(const BFile& file)
{
    attr_info info;
    return file.GetAttrInfo(kStylesAttribute, &info) == B_OK && info.type == B_RAW_TYPE;
}

status_t Describe(const translation_format* hint, uint32 type, float quality, translator_info& info)
{
    const status_t status = DescribeFormat(hint ? hint : FindFormat(inputFormats, type), info);
    info.quality = quality;
    return status;
}

status_t IdentifyText(BPositionIO& source, const translation_format* hint, const BMessage* ioExtension,
                      translator_info& info, uint32 outType)
{
    auto* file = dynamic_cast<BFile*>(&source);
    if (file && !HasTextType(*file))
        return B_NO_TRANSLATOR;

    std::string sample(kSampleSize, '\0');
    const int64 length = source.ReadAt(0, sample.data(), sample.size());
    source.Seek(0, SEEK_SET);
    if (length < 0)
        return B_NO_TRANSLATOR;
    sample.resize(size_t(length));
    if (!IsPlainText(sample, SettingsFor(ioExtension).conversion))
        return B_NO_TRANSLATOR;

    bool isTab = false;
    const float rating = RateDelimitedText(sample, &isTab);
    if (outType == kSpreadsheetKind || (outType == 0 && rating > kPlainQuality))
        return Describe(hint, isTab ? kTabDelimitedType : kCommaDelimitedType, rating, info);
    return Describe(hint, kPlainTextType, file && HasStyles(*file) ? kStyledQuality : kPlainQuality, info);
}

}  // namespace

status_t Identify(BPositionIO* inSource, const translation_format* inFormat, BMessage* ioExtension,
                  translator_info* outInfo, uint32 outType)
{
    if (!outInfo)
        return B_NO_TRANSLATOR;
    outInfo->quality = 0;
    const translation_format* output = FindFormat(outputFormats, outType);
    if (outType != 0 && !output)
        return B_NO_TRANSLATOR;

    TBlockStreamReader reader(*inSource);
    if (reader.OpenStream() != B_OK)
        return IdentifyText(*inSource, inFormat, ioExtension, *outInfo, outType);

    const uint32 kind = reader.MinorKind();
    if ((output && outputIsImport[output - outputFormats])
        || (!inFormat && kind != kWordKind && kind != kSpreadsheetKind))
        return B_NO_TRANSLATOR;
    return Describe(inFormat, kind, 1, *outInfo);
}

status_t Translate(BPositionIO* inSource, const translator_info* inInfo, BMessage* ioExtension,
                   uint32 outType, BPositionIO* outDestination)
{
    switch (inInfo->type) {
    case kPlainTextType:
    case kTabDelimitedType:
    case kCommaDelimitedType: {
        TBlockStreamWriter writer(*outDestination);
        if (writer.CreateStream(kSuiteGroup, inInfo->type == kPlainTextType ? kWordKind : kSpreadsheetKind)
            != B_OK)
            return writer.Error();
        return TTextToBlockStream(*inSource, writer, SettingsFor(ioExtension), inInfo->type).DoTranslate();
    }
    case kWordKind:
    case kSpreadsheetKind: {
        TBlockStreamReader reader(*inSource);
        if (reader.OpenStream() != B_OK)
            return reader.Error();
        return TBlockStreamToText(reader, *outDestination, SettingsFor(ioExtension), outType).DoTranslate();
    }
    default: return B_NO_TRANSLATOR;
    }
}

status_t MakeConfig(BMessage* ioExtension, BView** outView, BRect* outExtent)
{
    *outView = new ConfigView(translatorName, SettingsFor(ioExtension));
    *outExtent = (*outView)->Bounds();
    return B_OK;
}

status_t GetConfigMessage(BMessage* ioExtension)
{
    if (!ioExtension)
        return B_BAD_VALUE;
    AddPrefsToMessage(SettingsFor(nullptr), *ioExtension);
    return B_OK;
}
