#pragma once

#include "kit/style/StyleRef.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TBlockAssembly;
class TBlockStreamReader;
class TBlockStreamWriter;
class TTranslatorDoc;
class TTranslatorStylesTable;

// The kinds that a stream may give a cell. Other codes are carried as they are.
constexpr uint32 kCellUntyped = 0;
constexpr uint32 kCellBool = 'Bool';
constexpr uint32 kCellDouble = 'Dbl#';
constexpr uint32 kCellFloat = 'Flt#';
constexpr uint32 kCellLong = 'Lng#';
constexpr uint32 kCellTime = 'Time';
constexpr uint32 kCellError = 'Err#';
constexpr uint32 kCellFormula = 'Fmla';
constexpr uint32 kCellEmpty = 'NONE';
constexpr uint32 kCellString = 'Strn';

// One cell of a spreadsheet: a value that is filled and then moved into its part.
class TTranslatorCell_SS {
public:
    // Provided, not defaulted, so that a cell made in place in its part gets its members' initial values
    // without first having its whole size cleared.
    TTranslatorCell_SS() {}

    int32 Row() const { return fRow; }
    int32 Column() const { return fColumn; }
    void SetCellID(int32 row, int32 column)
    {
        fRow = row;
        fColumn = column;
    }

    uint32 Kind() const { return fKind; }
    void SetKind(uint32 kind) { fKind = kind; }

    // The text that the cell displays, valid until it is set again.
    std::optional<std::string_view> ValueText() const
    {
        return fHasValueText ? std::optional<std::string_view>(fValueText) : std::nullopt;
    }
    void SetValueText(std::string&& text)
    {
        fValueText = std::move(text);
        fHasValueText = true;
    }
    void SetValueText(std::string_view text)
    {
        fValueText = text;
        fHasValueText = true;
    }

    // Inline for the cells without extras, which are nearly all: an exporter asks each of them.
    const std::optional<std::string>& FormulaText() const { return fExtras ? ExtrasFormulaText() : kNoText; }
    void SetFormulaText(std::string text);

    // The style is kept as given, not registered.
    const TTranslatorStyle* StylePtr() const { return fStyle; }
    // A style of a style sheet, which must outlive the cell.
    void SetStylePtr(TTranslatorStyle* ofSheet)
    {
        if (fExtras)
            KeepOwnStyleIf(ofSheet);
        fStyle = ofSheet;
    }
    void SetStylePtr(TStyleRef style);

    // A cell with a result answers with the result's value.
    std::optional<double> GetValue() const
    {
        if (fExtras)
            return ExtrasValue();
        return fHasValue ? std::optional(fValue) : std::nullopt;
    }
    void SetValue(double value);

    // The cached result of a formula.
    const TTranslatorCell_SS* Result() const { return fExtras ? ExtrasResult() : nullptr; }
    void SetResult(TTranslatorCell_SS result);

    // Writes a 'cell' chunk. The row is left to the chunk around it.
    status_t Write(TBlockStreamWriter& writer) const;
    // The same, among other blocks that are put together before they are written. A style of
    // `writtenStyles`, a style sheet that has been written, goes in as its index, as it would be written
    // on its own.
    void Write(TBlockAssembly& blocks, const TTranslatorStylesTable* writtenStyles = nullptr) const;

    // Reads the 'cell' chunk that the reader's current block begins. Without a document, references to
    // its style sheet are ignored.
    status_t Read(TBlockStreamReader& reader, const TTranslatorDoc* doc, int32 row);

private:
    // What few cells have, kept apart in one allocation, since the cells are most of a spreadsheet's memory:
    // a formula's text and its result, and a style of the cell's own.
    struct Extras;
    // Defined where the extras are complete, so that a cell moves and dies inline.
    struct ExtrasDeleter {
        void operator()(Extras* extras) const;
    };

    static const std::optional<std::string> kNoText;

    Extras& OwnExtras();
    // What the getters answer for a cell with extras.
    const std::optional<std::string>& ExtrasFormulaText() const;
    std::optional<double> ExtrasValue() const;
    const TTranslatorCell_SS* ExtrasResult() const;
    // Lets go of a style of the cell's own unless it is `style`.
    void KeepOwnStyleIf(const TTranslatorStyle* style);
    void WriteChunk(TBlockAssembly& blocks, int32 chunkID, const TTranslatorStylesTable* writtenStyles) const;
    // Inline in the loop over a cell's blocks, which runs for each of the millions of blocks of a large
    // spreadsheet.
    [[gnu::always_inline]] inline void ReadBlock(TBlockStreamReader& reader, int32 id,
                                                 const TTranslatorDoc* doc);
    void ReadResult(TBlockStreamReader& reader, const TTranslatorDoc* doc);

    uint32 fKind = kCellUntyped;
    int32 fRow = 0;
    int32 fColumn = 0;
    bool fHasValue = false;
    // Beside the other flag rather than in an optional text, which would make every cell a word larger.
    bool fHasValueText = false;
    double fValue = 0;
    std::string fValueText;
    // One of a style sheet's, or the one that the extras own: a cell moved from is left pointing to the style
    // that the cell moved to owns.
    TTranslatorStyle* fStyle = nullptr;
    std::unique_ptr<Extras, ExtrasDeleter> fExtras;
};
