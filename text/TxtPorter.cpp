/*
 * Presents the text formats to the translation system and joins the importer and exporter to it.
 * Identify judges the start of an input and names its format; Translate then picks the direction
 * from that format's type alone. Each call works with the live settings, overridden by whatever
 * fields the caller's message holds. The configuration calls show those settings in a view or put
 * them into a message.
 */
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

// Goes row by row with outputFormats, its end row included, so a row added there needs an entry
// here at the same place. The two stream formats are what an import produces.
const bool outputIsImport[] = {true, true, false, false, false, false};

namespace {

constexpr size_t kSampleSize = 32768;
constexpr float kPlainQuality = 0.5F;
constexpr float kStyledQuality = 0.6F;
constexpr std::string_view kSubstitutedCharacters = "substituted_characters";

Preferences SettingsFor(const BMessage* ioExtension)
{
    // The order matters: the live settings come first, so that a message with only some of the
    // fields changes just those.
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

// The row of the kind of text that `source` holds, with its quality; null if it holds none.
const translation_format* RecognizeText(BPositionIO& source, const BMessage* ioExtension, uint32 outType,
                                        float& quality)
{
    auto* file = dynamic_cast<BFile*>(&source);
    // A file must carry a text type to be considered at all. Any other source has no type to ask
    // for and is judged by its bytes.
    if (file && !HasTextType(*file))
        return nullptr;

    // Not cleared first: only what is read is looked at, and most inputs are far shorter than this.
    const auto buffer = std::make_unique_for_overwrite<char[]>(kSampleSize);
    const int64 length = source.ReadAt(0, buffer.get(), kSampleSize);
    // Leaves the source at its start for whatever reads it next.
    source.Seek(0, SEEK_SET);
    if (length < 0)
        return nullptr;
    const std::string_view sample(buffer.get(), size_t(length));
    if (!IsPlainText(sample, SettingsFor(ioExtension).conversion))
        return nullptr;

    // For any other output the text is plain, however delimited it looks.
    if (outType == kSpreadsheetKind || outType == 0) {
        bool isTab = false;
        quality = RateDelimitedText(sample, &isTab);
        // A caller who wants a spreadsheet gets a delimited format however low the rating. With no
        // output named, the rating must exceed 0.5, which takes at least four delimiters a line on
        // average; three give exactly 0.5 and fall through to plain text.
        if (outType == kSpreadsheetKind || quality > kPlainQuality)
            return FindFormat(inputFormats, isTab ? kTabDelimitedType : kCommaDelimitedType);
    }
    // Replaces the rating that the delimited test may have left behind. Stored styles raise the
    // quality from 0.5 to 0.6.
    quality = file && HasStyles(*file) ? kStyledQuality : kPlainQuality;
    return FindFormat(inputFormats, kPlainTextType);
}

// Tells the caller, under "substituted_characters", how many characters the output's character set could not
// hold: the conversion still succeeds, but the user may want another.
void NoteSubstitutes(int64 count, BMessage* ioExtension)
{
    if (!ioExtension)
        return;
    // A message used for several translations would otherwise still hold the count of an earlier
    // one. No entry means that nothing was replaced.
    ioExtension->RemoveName(kSubstitutedCharacters);
    if (count > 0)
        ioExtension->AddInt32(kSubstitutedCharacters, int32(std::min<int64>(count, INT32_MAX)));
}

}  // namespace

status_t Identify(BPositionIO* inSource, const translation_format* inFormat, BMessage* ioExtension,
                  translator_info* outInfo, uint32 outType)
{
    // Stays 1 when the input is identified without RecognizeText, which otherwise sets it to its
    // own rating.
    float quality = 1;
    const status_t status =
        IdentifyInput({inputFormats, outputFormats, outputIsImport}, *inSource, inFormat, outInfo, outType,
                      [&] { return RecognizeText(*inSource, ioExtension, outType, quality); });
    if (status == B_OK)
        outInfo->quality = quality;
    return status;
}

status_t Translate(BPositionIO* inSource, const translator_info* inInfo, BMessage* ioExtension,
                   uint32 outType, BPositionIO* outDestination)
{
    // One copy serves the whole translation, so a change made in the settings view meanwhile does
    // not affect it.
    const Preferences settings = SettingsFor(ioExtension);
    const auto importer = [&](TBlockStreamWriter& writer) {
        // The input type gives the importer its delimiter, so a wrong one would leave the columns
        // unsplit.
        return TTextToBlockStream(*inSource, writer, settings, inInfo->type).DoTranslate();
    };
    const auto exporter = [&](TBlockStreamReader& reader) {
        TBlockStreamToText exporting(reader, *outDestination, settings, outType);
        const status_t status = exporting.DoTranslate();
        // The count is passed on even if the export failed, and covers what was written until
        // then.
        NoteSubstitutes(exporting.SubstitutedCharacters(), ioExtension);
        return status;
    };
    switch (inInfo->type) {
    // The input type also fixes the kind of stream: plain text becomes a word stream, delimited
    // text a spreadsheet.
    case kPlainTextType: return ImportToStream(*outDestination, kWordKind, importer);
    case kTabDelimitedType:
    case kCommaDelimitedType: return ImportToStream(*outDestination, kSpreadsheetKind, importer);
    case kWordKind:
    case kSpreadsheetKind: return ExportFromStream(*inSource, exporter);
    default: return B_NO_TRANSLATOR;
    }
}

// The caller takes over the view. Its extent is taken after construction because the constructor
// fits the width to the controls.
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
    // Passes null so that only the live settings are reported, whatever fields the message already
    // holds.
    AddPrefsToMessage(SettingsFor(nullptr), *ioExtension);
    return B_OK;
}
