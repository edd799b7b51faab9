#include "excel/workbook/HeaderText.h"

#include "kit/font/UTF8.h"

#include <algorithm>
#include <set>

namespace {

constexpr char kCodeMark = '&';
constexpr char kPageCode = 'P';
constexpr std::string_view kDigits = "0123456789";

// The length of the code that `text`, which follows a mark, begins with; it may reach beyond the end.
size_t CodeLength(std::string_view text)
{
    if (text.empty())
        return 0;
    if (text.front() == '"')  // a font name
        return std::min(text.find('"', 1), text.size()) + 1;
    if (kDigits.find(text.front()) != std::string_view::npos)  // a font size
        return text.find_first_not_of(kDigits);
    return CHAR_BYTES_UTF8(text.front());
}

}  // namespace

void AddHeaderText(std::string_view text, TTranslatorPart_WP& part)
{
    std::string run;
    for (size_t mark; (mark = text.find(kCodeMark)) != std::string_view::npos;) {
        run += text.substr(0, mark);
        text.remove_prefix(mark + 1);
        if (text.starts_with(kPageCode)) {
            if (!run.empty())
                part.AddText(run);
            run.clear();
            part.AddSpecialCharacter(std::make_unique<TSpecialCharacter_PageNumber>());
        }
        text.remove_prefix(std::min(CodeLength(text), text.size()));
    }
    part.AddText(run += text);
}

std::string HeaderText(const TTranslatorPart_WP& part)
{
    std::set<int32> pageNumbers;
    for (int32 index = 0; index < part.SpecialCharacters(); index++) {
        const TSpecialCharacter* special = part.SpecialCharacter(index);
        if (special->Kind() == TSpecialCharacter_PageNumber::kKind)
            pageNumbers.insert(special->Offset());
    }

    std::string text;
    for (int32 offset = 0; offset < part.TotalLength(); offset++) {
        const bool isPageNumber = pageNumbers.contains(offset);
        const char c = part.Text()[offset];
        if (isPageNumber || c == kCodeMark)
            text += kCodeMark;
        text += isPageNumber ? kPageCode : c;
    }
    return text;
}
