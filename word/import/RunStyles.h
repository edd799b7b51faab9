#pragma once

#include "word/format/WordText.h"
#include "word/import/FKPTbl.h"
#include "word/import/PieceTable.h"
#include "word/import/WorkBudget.h"
#include "word/style/ApplySprm.h"

#include <array>
#include <unordered_map>

class TTranslatorStylesTable;

enum class RunKind : uint8 { kParagraph, kCharacter };

// The formatting of some runs of text.
class TRunStyle {
public:
    TRunStyle(TFilterStyleWORD style, const WordScript& script) : fStyle(std::move(style)), fScript(script) {}

    // Once the style has its entry in the sheet, its properties have moved there, and only what Word's style
    // adds to them is left here.
    const TFilterStyleWORD& Filter() const { return fStyle; }

    // What the run and the styles it applies say about the script of its text.
    const WordScript& Script() const { return fScript; }

    // The equal style of the document's sheet, where it is added once text needs it. Inline, since every run
    // of text asks it twice.
    TTranslatorStyle* EntryIn(TTranslatorStylesTable& sheet) { return fEntry ? fEntry : AddEntryTo(sheet); }

private:
    TTranslatorStyle* AddEntryTo(TTranslatorStylesTable& sheet);

    TFilterStyleWORD fStyle;
    WordScript fScript;
    TTranslatorStyle* fEntry = nullptr;
};

// Builds the styles of a file's runs, each distinct one once. Everything given to it outlives it.
class TRunStyles {
public:
    TRunStyles(const SprmContext& file, uint16 documentLanguage, const TPieceTable& pieces,
               TWorkBudget& budget)
        : fFile(file), fDocumentLanguage(documentLanguage), fPieces(pieces), fBudget(budget)
    {
    }

    // The style of a run whose piece has the modifier `prm` (for a paragraph, the piece that holds its mark),
    // and for characters within `paragraph`, which may be null; it lasts as long as this object. Null for a
    // paragraph whose style is not in the sheet, and when the budget does not cover it.
    TRunStyle* StyleOf(RunKind kind, const PropertyRun& run, uint16 prm,
                       const TRunStyle* paragraph = nullptr);

    // The characters of the high bytes of 8-bit text in a paragraph and a character run, either of which
    // may be null. They last as long as this object.
    const HighBytes& HighBytesOf(const TRunStyle* paragraph, const TRunStyle* character);

private:
    struct Key {
        RunKind kind;
        uint16 istd;
        uint16 prm;
        int32 underlyingFaces;
        std::string_view grpprl;

        bool operator==(const Key&) const = default;
    };

    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    // A style found lately, by where its grpprl lies in the file. The same bytes at the same place are the
    // same grpprl, so most runs find their style without hashing or comparing their properties.
    struct Recent {
        Key key;
        TRunStyle* style = nullptr;
    };
    static constexpr size_t kRecentStyles = 64;

    static size_t RecentSlot(const Key& key);
    TRunStyle* FindRecent(const Key& key);

    std::optional<TFilterStyleWORD> newFilterStyle(RunKind kind, uint16 istd,
                                                   const TextFaces& underlying) const;
    void applyCLXsprm(uint16 prm, SprmScope scope, TFilterStyleWORD& style);
    void Apply(ByteSpan grpprl, TFilterStyleWORD& style, SprmScope scope = SprmScope::kAll);

    SprmContext fFile;
    uint16 fDocumentLanguage;
    const TPieceTable& fPieces;
    TWorkBudget& fBudget;
    std::unordered_map<Key, TRunStyle, KeyHash> fStyles;
    std::array<Recent, kRecentStyles> fRecent{};
    std::unordered_map<int32, HighBytes> fHighBytes;  // by conversion
};
