#pragma once

#include "kit/style/TranslatorStyle.h"

#include <optional>
#include <vector>

// What the importer needs of the descriptor of a table cell.
struct TCellDescriptor {
    bool firstMerged = false;  // the first of cells that are shown as one
    bool merged = false;
};

// What a style's sprms say about the script of its text: its font, by the code in the font table, and its
// language. Where they say nothing, the style that the text is in decides.
struct WordScript {
    std::optional<uint16> fontCode;
    std::optional<uint16> language;

    // Fills in what this says nothing about.
    WordScript Or(const WordScript& other) const
    {
        return {fontCode ? fontCode : other.fontCode, language ? language : other.language};
    }
};

// The faces that a style and those under it turn on, among those they mention.
struct TextFaces {
    int32 on = 0;
    int32 mentioned = 0;

    static TextFaces Of(const TTranslatorStyle& style)
    {
        int32 face = 0;
        int32 mask = 0;
        style.GetTextFace(face, mask);
        return {face & mask, mask};
    }

    // This over `under`: what this does not mention comes from there.
    TextFaces Over(const TextFaces& under) const
    {
        return {(on & mentioned) | (under.on & ~mentioned), mentioned | under.mentioned};
    }
};

// How a paragraph's alignment was last stated, by its style and those under it or by its own sprms. From
// Word 2000 on it may be stated as the start or the end of the paragraph's direction, which a paragraph that
// runs right to left swaps.
struct WordAlignment {
    std::optional<uint8> logical;  // start, centre, end or justified; none where stated as left or right
    bool rightToLeft = false;
};

// A style of the suite together with what Word's sprms say about special characters and tables, which steers
// the import and does not reach the stream. Lengths are whole points.
class TFilterStyleWORD : public TTranslatorStyle {
public:
    bool IsSpecialChar() const { return fSpecialChar; }
    void SetSpecialChar(bool special) { fSpecialChar = special; }

    bool IsEmbossedImprint() const { return fEmbossedImprint; }
    void SetEmbossedImprint(bool embossed) { fEmbossedImprint = embossed; }

    int32 GetPicFC() const { return fPicFC; }
    void SetPicFC(int32 fc) { fPicFC = fc; }

    bool IsInTable() const { return fInTable; }
    void SetInTable(bool inTable) { fInTable = inTable; }

    // The paragraph that ends a table row carries the row's definition.
    bool IsEndTableRow() const { return fEndTableRow; }
    void SetEndTableRow(bool endsRow) { fEndTableRow = endsRow; }

    const WordScript& GetScript() const { return fScript; }
    void SetFontCode(uint16 ftc) { fScript.fontCode = ftc; }
    void SetLanguage(uint16 lid) { fScript.language = lid; }

    // The faces of the styles under this one, which a toggling sprm turns to or from.
    const TextFaces& GetUnderlyingFaces() const { return fUnderlyingFaces; }
    void SetUnderlyingFaces(const TextFaces& faces) { fUnderlyingFaces = faces; }

    const WordAlignment& GetWordAlignment() const { return fAlignment; }
    void SetWordAlignment(const WordAlignment& alignment) { fAlignment = alignment; }

    // The character style that a run applies, by its index.
    std::optional<uint16> GetCharacterStyleIndex() const { return fCharacterStyle; }
    void SetCharacterStyleIndex(uint16 istd) { fCharacterStyle = istd; }

    int16 GetRowHeight() const { return fRowHeight; }
    void SetRowHeight(int16 height) { fRowHeight = height; }

    // There is a descriptor for each cell, and one boundary more.
    int32 GetCellsInRow() const { return int32(fCells.size()); }
    const std::vector<TCellDescriptor>& GetTCList() const { return fCells; }
    const std::vector<int32>& GetCellWidths() const { return fBoundaries; }
    void SetCellsInRow(std::vector<TCellDescriptor> cells, std::vector<int32> boundaries)
    {
        fCells = std::move(cells);
        fBoundaries = std::move(boundaries);
    }

private:
    static constexpr int16 kDefaultRowHeight = 12;

    bool fSpecialChar = false;
    bool fEmbossedImprint = false;
    int32 fPicFC = 0;
    bool fInTable = false;
    bool fEndTableRow = false;
    int16 fRowHeight = kDefaultRowHeight;
    std::vector<TCellDescriptor> fCells;
    std::vector<int32> fBoundaries;
    WordScript fScript;
    std::optional<uint16> fCharacterStyle;
    TextFaces fUnderlyingFaces;
    WordAlignment fAlignment;
};
