#pragma once

#include "platform/support/Types.h"

#include <set>
#include <string>
#include <string_view>

// The conversion for the value of a CODEPAGE record; Windows-1252 where the platform has none for
// 8-bit text in that code page.
int32 ConversionForWorkbook(uint16 codePage);

// A workbook's text as UTF-8. It ends at its first NUL, as every text of a document does.
std::string DecodeText(int32 conversion, std::string_view bytes);

// UTF-8 text in the code page of the workbooks that we write, with '?' for what that lacks, cut to
// `limit` bytes.
constexpr uint16 kWrittenCodePage = 10000;  // Mac Roman
std::string ConvertText(std::string_view text, size_t limit = std::string::npos);

// Sheet names and defined names as a written workbook holds them, in UTF-8 that the code page has.
// A character that it lacks becomes '_', since the '?' of other texts would make the name invalid,
// and a name that would equal an earlier one, whatever the case of its letters, is given a number:
// other programs take names that differ in nothing else for one.
class TWrittenNames {
public:
    std::string Add(std::string_view name);

private:
    std::set<std::string, std::less<>> fTaken;  // in lower case
};

// At most `limit` bytes of UTF-8 text, without a split character.
std::string_view CutText(std::string_view text, size_t limit);

// As much of a font name, number format or style name as has room for the 255 characters that a workbook
// allows. Thousands of styles may repeat one of these, so its length must be bounded.
std::string_view CutName(std::string_view name);
