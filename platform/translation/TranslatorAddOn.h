#pragma once

#include "platform/support/DataIO.h"

#include <string>

class BMessage;
class BView;
struct BRect;

// One row of an add-on's format tables. A row of type 0 ends a table.
struct translation_format {
    uint32 type;
    uint32 group;  // the kind of document that the format holds
    float quality;
    float capability;
    const char* MIME;
    const char* name;
};

// What an add-on has found its input to be.
struct translator_info {
    uint32 type = 0;
    uint32 group = 0;
    float quality = 0;
    float capability = 0;
    std::string name;
    std::string MIME;
};

// What an add-on exports. The caller owns the streams and the message, which may be null.
extern "C" {

extern const char translatorName[];
extern const char translatorInfo[];
extern const int32 translatorVersion;
extern const translation_format inputFormats[];
extern const translation_format outputFormats[];
// Optional: for each row of outputFormats, whether it is a native stream.
extern const bool outputIsImport[];

// Fills `outInfo` if the add-on can turn `inSource` into `outType` (0 for any type), else returns
// B_NO_TRANSLATOR. `inFormat`, if given, is what the caller takes the input to be. Leaves the input's
// position anywhere.
status_t Identify(BPositionIO* inSource, const translation_format* inFormat, BMessage* ioExtension,
                  translator_info* outInfo, uint32 outType);

// Converts `inSource`, which stands at its start. After a failure the output holds nothing of use.
status_t Translate(BPositionIO* inSource, const translator_info* inInfo, BMessage* ioExtension,
                   uint32 outType, BPositionIO* outDestination);

// Makes the settings view, which the caller then owns.
status_t MakeConfig(BMessage* ioExtension, BView** outView, BRect* outExtent);

// Optional: adds the add-on's settings to the message.
status_t GetConfigMessage(BMessage* ioExtension);
}
