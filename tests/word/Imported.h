#pragma once

#include "WordFile.h"
#include "kit/doc/TranslatorDoc.h"
#include "kit/doc/TranslatorPart_WP.h"

// Sprms that the tests of text need, in the Word 97 layout.
constexpr const char* kSpecial = "5508 01";
constexpr const char* kBoldOn = "3508 01";
constexpr const char* kInTable = "1624 01";

// How a reader shows a character: its paragraph's alignment, and which of bold, italic and underline it has.
struct Looks {
    int32 alignment = 0;
    int32 faces = 0;

    bool operator==(const Looks&) const = default;
};

// The document that a Word file imports as; the test fails if it does not.
class Imported {
public:
    explicit Imported(std::string_view file);
    explicit Imported(const WordFile& file) : Imported(file.Build()) {}

    const TTranslatorSheet& Sheet() const { return *fDoc.SheetPtr(0); }
    const TTranslatorPart_WP& Body() const;

    // The styles of the runs that cover a byte of the body, and the first style of that name in the sheet.
    std::string CharacterStyleAt(int32 offset) const;
    std::string ParagraphStyleAt(int32 offset) const;
    std::string NamedStyle(std::string_view name) const;

    // How the byte of the body at `offset` looks through its runs' styles, the styles that they apply and
    // those that these are based on.
    Looks LooksAt(int32 offset) const;

private:
    const TTranslatorStyle* StyleNamed(std::string_view name) const;
    std::vector<const TTranslatorStyle*> Chain(const TTranslatorStyle* style) const;

    TTranslatorDoc fDoc;
};

// A Word file of the fixtures, which other programs wrote.
std::string WordFixture(std::string_view name);

// A part's text with what is anchored in it: {a footnote}, {end:an endnote} and [a|table;second|row].
std::string Outline(const TTranslatorPart* part);

// The outline of a file's body.
std::string ImportedText(const WordFile& file);
