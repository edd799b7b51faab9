#include "kit/doc/TextIterator_WP.h"

#include "kit/font/UTF8.h"

#include <algorithm>

namespace {

constexpr int32 kLongestCharacter = 4;

// The length of the longest beginning of `text` that may form a run of at most `maxSize` bytes.
int32 RunLength(std::string_view text, int32 maxSize)
{
    text = text.substr(0, std::max(maxSize, 0));
    if (const size_t lineFeed = text.find(TTranslatorPart_WP::kParagraphEnd); lineFeed != text.npos)
        text = text.substr(0, lineFeed + 1);

    const int32 available = int32(text.size());
    int32 length = std::clamp(maxSize - kLongestCharacter, 0, available);
    while (length < available && !IS_CHAR_START_UTF8(text[length]))
        length++;
    return length;
}

}  // namespace

std::string_view TTextIterator_WP::NextTextRun(int32 maxSize)
{
    fRunStart = fPosition;
    fParStart = fParEnd;
    const int32 limit = CatchUp();
    const std::string_view rest = fPart.Text().substr(fPosition, limit - fPosition);
    const std::string_view run = rest.substr(0, RunLength(rest, maxSize));

    fPosition += int32(run.size());
    if (fPosition == fPart.TotalLength())
        fParEnd = true;
    else if (!run.empty())
        fParEnd = run.back() == TTranslatorPart_WP::kParagraphEnd;
    return run;
}

// Moves on to the styles and the special character at the position, and returns the offset at which the run
// must end at the latest. Unless the text is exhausted, that lies beyond the position.
int32 TTextIterator_WP::CatchUp()
{
    int32 limit = fPart.TotalLength();
    int32 begin = 0;
    while (fPart.ParagraphStylePtr(fParagraphRun + 1, &begin) && begin <= fPosition)
        fParagraphRun++;
    for (; fPart.CharacterStylePtr(fCharacterRun + 1, &begin); fCharacterRun++) {
        if (begin > fPosition) {
            limit = std::min(limit, begin);
            break;
        }
    }

    const TSpecialCharacter* next = fPart.SpecialCharacter(fNextSpecial);
    while (next && next->Offset() < fPosition)
        next = fPart.SpecialCharacter(++fNextSpecial);
    fSpecial = nullptr;
    if (!next || next->Offset() >= limit)
        return limit;
    if (next->Offset() > fPosition)
        return next->Offset();
    fSpecial = next;
    return fPosition + 1;
}
