#pragma once

#include "word/format/Fib.h"
#include "word/style/StyleWORD.h"

#include <map>
#include <optional>

class TOLEEntryWriter;
class TTranslatorDoc;
class TTranslatorStyle;
class TTranslatorStylesTable;

// The styles of a Word document by their index (istd).
class TStyleSheetWORD {
public:
    // For writing: holds the two styles that every document has, among the slots that Word reserves.
    TStyleSheetWORD();

    // Reads the sheet at `where` in the table stream, as far as it can be read, and builds the suite's
    // styles. Before Word 97, names are in the code page of the text in the style, which may take the
    // document's language to tell.
    TStyleSheetWORD(ByteSpan tableStream, FcLcb where, const TFontTblWORD& fonts, uint16 nFib,
                    uint16 documentLanguage = kEnglishLanguage);

    int32 GetSize() const { return int32(fStyles.size()); }
    void AddStyle(TStyleWORD style);

    // The codes of the fonts that text has when no style names one; `index` is 0 to 2.
    uint16 GetDefaultFTC(size_t index) const { return fDefaultFTCs[index]; }

    // Both are null for an index out of range and for an empty slot.
    const TStyleWORD* StyleAt(uint16 istd) const;
    const std::string* NameFromISTD(uint16 istd) const;

    // The index of the first style of that name, or -1.
    int32 GetStyleIndex(std::string_view name) const;

    // What the style `istd` and those it is based on say about the script of their text.
    WordScript ScriptOf(uint16 istd) const;

    // The faces that the style `istd` and those it is based on turn on.
    TextFaces FacesOf(uint16 istd) const;

    // A paragraph style that only applies the style `istd`, if there is one. It knows how the style's
    // alignment was stated.
    std::optional<TFilterStyleWORD> NewFilterStylePara(uint16 istd) const;

    // Adds the styles that were read to the document's style sheet. Those whose base is missing are left out.
    // Their properties move there; what Word's styles add to them stays here, which is all that the import
    // of the text asks of them.
    void SendStyleMsgs(TTranslatorDoc& doc);

    // Adds the named paragraph and character styles of `table`, as many as Word's indexes can tell apart.
    void AddStyleTable(const TTranslatorStylesTable& table, TFontTblWORD& fonts);

    // Appends the sheet to the table stream.
    FcLcb Write(TOLEEntryWriter& tableStream);

private:
    void SetNormal(const TTranslatorStyle& normal, ByteSpan characterSprms, ByteSpan paragraphSprms,
                   TFontTblWORD& fonts);
    void ReadStyles(ByteCursor in, uint16 nFib);
    void ResolveScripts();
    void BuildFilterStyles(const SprmContext& file);
    void buildFilterStyle(uint16 istd, const SprmContext& file);
    bool RenameInTheirScripts(const TFontTblWORD& fonts, uint16 documentLanguage);
    bool IsBasedOnItself(uint16 istd) const;

    std::array<uint16, 3> fDefaultFTCs = {};
    std::vector<TStyleWORD> fStyles;
    std::vector<WordScript> fScripts;  // by istd, with what the bases say
    std::vector<TextFaces> fFaces;     // likewise
    // Only writing looks styles up by name, so the index is made when it first does.
    mutable std::optional<std::map<std::string, int32, std::less<>>> fIndexesByName;
};
