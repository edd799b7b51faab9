#pragma once

#include "kit/doc/SpecialCharacter.h"
#include "kit/doc/TranslatorPart.h"
#include "kit/stream/BlockIDs.h"
#include "kit/style/StyleRef.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Word-processing content: UTF-8 text, the style runs laid over it and the special characters
// anchored in it. It is filled in text order and never edited; TTextIterator_WP walks it.
//
// Offsets count bytes. In a part that was read they are whatever the stream held: they may lie
// outside the text or out of order, and the text need not be valid UTF-8.
class TTranslatorPart_WP final : public TTranslatorPart {
public:
    // The control characters that the text keeps, beside the tab and kLineBreak.
    static constexpr char kParagraphEnd = '\n';
    static constexpr char kPageBreak = '\f';

    using TTranslatorPart::TTranslatorPart;

    uint32 PartKind() const override { return kWordKind; }

    // Appends one block of text, in which any other control character becomes '?'. Text that
    // would take the length past the range of an offset is dropped.
    void AddText(std::string_view text);

    // Makes room for about this much text in blocks, each with a run of each kind. Only a hint: more may be
    // added.
    void Reserve(size_t textBytes, size_t blocks);

    // The whole text, and the blocks in which it was added. The views last until more is added.
    std::string_view Text() const { return fText; }
    int32 TotalLength() const { return int32(fText.size()); }
    int32 TextBlocks() const { return int32(fBlockEnds.size()); }
    std::optional<std::string_view> TextBlock(int32 index) const;

    // Append a run over [begin, end). A free-standing style is registered in the document's style
    // sheet; the style may also be none.
    void AddParagraphStyleRun(int32 begin, int32 end, TStyleRef style)
    {
        AddStyleRun(fParagraphRuns, begin, end, style);
    }
    void AddCharacterStyleRun(int32 begin, int32 end, TStyleRef style)
    {
        AddStyleRun(fCharacterRuns, begin, end, style);
    }

    int32 ParagraphStyleRuns() const { return int32(fParagraphRuns.size()); }
    int32 CharacterStyleRuns() const { return int32(fCharacterRuns.size()); }

    // A run's style, and its range through the pointers that are not null.
    const TTranslatorStyle* ParagraphStylePtr(int32 index, int32* begin = nullptr,
                                              int32* end = nullptr) const;
    const TTranslatorStyle* CharacterStylePtr(int32 index, int32* begin = nullptr,
                                              int32* end = nullptr) const;

    // Appends the placeholder '?' to the text and anchors the special character there.
    void AddSpecialCharacter(std::unique_ptr<TSpecialCharacter> special);
    int32 SpecialCharacters() const { return int32(fSpecials.size()); }
    const TSpecialCharacter* SpecialCharacter(int32 index) const;

    // A new, empty special character; one of the base class for an unknown kind.
    static std::unique_ptr<TSpecialCharacter> CreateSpecialCharacter(uint32 kind);

    int32 NumberOfColumns() const { return fColumns; }
    void SetNumberOfColumns(int32 columns) { fColumns = columns; }

private:
    // A run only points to its style, which the style sheet nearly always owns.
    struct StyleRun {
        int32 begin = 0;
        int32 end = 0;
        const TTranslatorStyle* style = nullptr;
    };
    using StyleRuns = std::vector<StyleRun>;

    void WriteData(TBlockStreamWriter& writer) const override;
    void ReadBlock(TBlockStreamReader& reader, int32 id) override;

    bool HasRoomFor(size_t length) const;
    void ReadText(TBlockStreamReader& reader);
    // Inline, since an importer adds two runs for every block of text, nearly always with a style that a
    // sheet has already and that needs nothing but a place in the runs.
    void AddStyleRun(StyleRuns& runs, int32 begin, int32 end, TStyleRef& style)
    {
        if (style && !style->StyleSheet())
            AdoptStyle(style);
        runs.push_back({begin, end, style.Get()});
    }
    void AdoptStyle(TStyleRef& style);
    static const TTranslatorStyle* StylePtr(const StyleRuns& runs, int32 index, int32* begin, int32* end);
    static void WriteStyleRuns(TBlockStreamWriter& writer, int32 chunkID, const StyleRuns& runs);
    void ReadStyleRuns(TBlockStreamReader& reader, StyleRuns& runs);
    status_t ReadStyleRun(TBlockStreamReader& reader, int32& begin, int32& end, TStyleRef& style);
    void ReadSpecialCharacter(TBlockStreamReader& reader);

    std::string fText;
    std::vector<int32> fBlockEnds;
    StyleRuns fParagraphRuns;
    StyleRuns fCharacterRuns;
    std::vector<std::unique_ptr<TTranslatorStyle>> fRunStyles;  // those that a frozen sheet left to the runs
    std::vector<std::unique_ptr<TSpecialCharacter>> fSpecials;
    int32 fColumns = 1;
};
