#pragma once

#include "platform/support/Types.h"

#include <string_view>

// A format as the user names it: its file-name extension, and the type code that the add-ons know it by.
struct FileFormat {
    std::string_view name;
    uint32 type;
    bool isText = false;
};

constexpr uint32 kPlainTextType = 'TEXT';
constexpr uint32 kWordStreamType = 'WORD';
constexpr uint32 kSpreadsheetStreamType = 'SPRD';

constexpr FileFormat kFileFormats[] = {
    {"doc", 'MSWD'},       {"xls", 'XLS5'},       {"rtf", 'RTF '},          {"txt", kPlainTextType, true},
    {"csv", 'COMA', true}, {"tsv", 'TABT', true}, {"vwp", kWordStreamType}, {"vss", kSpreadsheetStreamType},
};

// Each gives null if there is none. Names and extensions match in either case.
const FileFormat* FormatNamed(std::string_view name);
const FileFormat* FormatOfPath(std::string_view path);
const FileFormat* FormatOfType(uint32 type);
