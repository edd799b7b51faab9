#pragma once

#include "word/import/RunStyles.h"
#include "word/import/TableBuilder.h"

#include <map>

// Where the text of a footnote, an endnote or an annotation lies.
struct NoteText {
    int64 cpStart;
    int64 cpEnd;
    bool isEndnote;
};

// The notes by the position of their reference marks. Not hashed: a file could pick positions that collide.
using NoteMap = std::map<int64, NoteText>;

// What the stories of one file have in common.
struct StorySource {
    TTranslatorDoc& doc;
    const TPieceTable& pieces;
    const TPAPXTbl& paragraphPages;
    const TCHPXTbl& characterPages;
    const NoteMap& notes;
    TRunStyles& styles;
    TWorkBudget& budget;
};

// Turns one story, which is the main text, a header, a footer or a note, into a part of the document. A note
// gets a converter of its own, so the table, the fields and the styles around its reference stay as they are.
class TStoryConverter {
public:
    explicit TStoryConverter(const StorySource& source, bool isNote = false);

    // Converts the positions from `cpStart` up to `cpEnd`; called once. kUnusableInput if no piece holds the
    // first of them, if text lies outside its stream or if the budget runs out.
    [[nodiscard]] status_t processText(int64 cpStart, int64 cpEnd);

    // Hands over what was converted.
    std::unique_ptr<TTranslatorPart_WP> TakePart() { return std::move(fStory); }

private:
    // The run of characters that the conversion is in.
    struct CurrentRun {
        bool Covers(int64 fc) const { return fc >= fcFirst && fc < fcLim; }

        TRunStyle* style = nullptr;
        int32 fcFirst = 0;
        int32 fcLim = 0;
    };

    // The paragraph that the conversion is in.
    struct CurrentParagraph {
        TRunStyle* style = nullptr;
        int64 cpLim = 0;  // after its mark
    };

    // Where a paragraph ends, and the properties at its mark.
    struct ParagraphMark {
        int64 cpLim;
        PropertyRun run;
        uint16 prm;  // of the piece that holds the mark
    };

    void ReserveStory(std::span<const Piece> pieces, int64 cpStart, int64 cpEnd);
    void ConvertPiece(const Piece& piece, int64 cpStart, int64 cpEnd);
    char16_t ReadUnit(ByteCursor& in, bool is16);
    void checkParagraph(int64 cp, const Piece& piece);
    std::optional<ParagraphMark> FindMark(int64 cp, PropertyRun run);
    void checkStyles(int64 fc, uint16 prm);
    void makeNewStylesCurr(TRunStyle*& current, TRunStyle* style);
    bool IsInSpecialRun() const { return fCharacter.style && fCharacter.style->Filter().IsSpecialChar(); }
    void AddCharacter(char16_t unit, int64 cp);
    void AddSpecialCharacter(char16_t unit, int64 cp);
    void AddSurrogate(char16_t unit, int64 cp);
    void AddCellMark();

    void sendMimeDataMsg();
    void openTable();
    void sendTable();
    void insertNote(int64 cp);
    TTranslatorPart_WP& CurrentPart() { return fTable ? fTable->CellText() : *fStory; }

    const StorySource& fSource;
    bool fIsNote;
    status_t fStatus = B_OK;
    std::unique_ptr<TTranslatorPart_WP> fStory;
    std::optional<TTableBuilder> fTable;
    std::string fUnsent;  // text in the current styles that the part does not have yet

    CurrentParagraph fParagraph;
    int64 fMarklessLim = 0;  // where the pieces that lead to no paragraph mark end
    CurrentRun fCharacter;
    uint16 fPrm = 0;
    const HighBytes* fHighBytes = nullptr;  // for 8-bit text in the current runs, once it is needed

    // For each open field, whether it is still in its instructions. Text is kept only while none is.
    std::vector<bool> fFields;
    size_t fFieldsInInstructions = 0;
};
