#pragma once

#include "kit/stream/BlockFormat.h"
#include "platform/translation/TranslatorAddOn.h"

// What the entry points of all add-ons share.

// The rows of the two native formats, and the row that ends a table.
constexpr translation_format kWordStreamFormat = {kWordKind, kWordKind, 1,
                                                  1,         "",        "Vesk Tallyworks WP stream"};
constexpr translation_format kSpreadsheetStreamFormat = {
    kSpreadsheetKind, kSpreadsheetKind, 1, 1, "", "Vesk Tallyworks SS stream"};
constexpr translation_format kEndOfFormats = {0, 0, 0, 0, "", ""};

// The status of an importer whose input is not a file that it can use.
constexpr status_t kUnusableInput = 2;

// The first row of `table` with `type`, or null.
const translation_format* FindFormat(const translation_format* table, uint32 type);

// Fills `info` from `format`, or returns B_NO_TRANSLATOR if that is null.
status_t DescribeFormat(const translation_format* format, translator_info& info);
