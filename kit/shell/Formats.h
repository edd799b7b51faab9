#pragma once

#include "kit/stream/BlockStreamReader.h"
#include "kit/stream/BlockStreamWriter.h"
#include "platform/translation/TranslatorAddOn.h"

#include <functional>

// What the entry points of all add-ons share.

constexpr translation_format NativeFormat(uint32 kind, const char* name)
{
    return {kind, kind, 1, 1, "", name};
}

// The rows of the two native formats, and the row that ends a table.
constexpr translation_format kWordStreamFormat = NativeFormat(kWordKind, "Vesk Tallyworks WP stream");
constexpr translation_format kSpreadsheetStreamFormat =
    NativeFormat(kSpreadsheetKind, "Vesk Tallyworks SS stream");
constexpr translation_format kEndOfFormats = {0, 0, 0, 0, "", ""};

// The status of an importer whose input is not a file that it can use.
constexpr status_t kUnusableInput = 2;

// An add-on's exported tables. Without `isImport` it takes a native stream whatever output is asked for.
struct FormatTables {
    const translation_format* inputs;
    const translation_format* outputs;
    const bool* isImport = nullptr;
};

// The first row of `table` with `type`, or null.
const translation_format* FindFormat(const translation_format* table, uint32 type);

// The whole of Identify, but for `recognize`, which is asked about an input that is no native stream and
// gives its row or null. A hint takes the place of that row, and of a native stream's.
status_t IdentifyInput(const FormatTables& tables, BPositionIO& source, const translation_format* hint,
                       translator_info* info, uint32 outType,
                       const std::function<const translation_format*()>& recognize);

// Whether the stream's first bytes are `signature`.
bool StartsWith(BPositionIO& source, std::string_view signature);

// The two halves of Translate. Each starts or opens the native stream and, if that works, runs the converter
// on it.
status_t ImportToStream(BPositionIO& destination, uint32 kind,
                        const std::function<status_t(TBlockStreamWriter&)>& importer);
status_t ExportFromStream(BPositionIO& source, const std::function<status_t(TBlockStreamReader&)>& exporter);
