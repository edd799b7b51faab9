#pragma once

#include "kit/doc/TranslatorPart_WP.h"

#include <string_view>

// Walks a word-processing part in runs that an exporter can write with one set of formatting. A
// run has one paragraph style and one character style, and ends after a line feed; the placeholder
// of a special character is a run of its own.
//
// Only the beginnings of style runs count: text before the first takes the first one's style, and
// a gap keeps the style before it. Whatever offsets the part holds, the walk gives every byte of
// the text once, in order. The part must outlive the iterator and not change meanwhile.
class TTextIterator_WP {
public:
    static constexpr int32 kDefaultRunSize = 1024;

    explicit TTextIterator_WP(const TTranslatorPart_WP& part) : fPart(part) {}

    // The next run, a view into the part; empty when the text is exhausted. A run stops before a
    // character when fewer than five of `maxSize` bytes are left, so that none is split.
    std::string_view NextTextRun(int32 maxSize = kDefaultRunSize);

    int32 RunStart() const { return fRunStart; }
    bool IsParStart() const { return fParStart; }

    // The last run ends a paragraph, with or without a line feed.
    bool IsParEnd() const { return fParEnd; }

    bool IsSpecialCharacter() const { return fSpecial != nullptr; }
    const TSpecialCharacter* SpecialCharacter() const { return fSpecial; }

    // The styles in force; null when the part has no runs of that kind.
    const TTranslatorStyle* ParagraphStylePtr() const { return fPart.ParagraphStylePtr(fParagraphRun); }
    const TTranslatorStyle* CharacterStylePtr() const { return fPart.CharacterStylePtr(fCharacterRun); }

private:
    int32 CatchUp();

    const TTranslatorPart_WP& fPart;
    int32 fPosition = 0;
    int32 fRunStart = 0;
    int32 fParagraphRun = 0;
    int32 fCharacterRun = 0;
    int32 fNextSpecial = 0;
    const TSpecialCharacter* fSpecial = nullptr;
    bool fParStart = true;
    bool fParEnd = true;
};
