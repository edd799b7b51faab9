#pragma once

#include "tests/support/CompoundFiles.h"

#include <map>
#include <optional>

// The bytes that pairs of hexadecimal digits spell; blanks are ignored.
ByteBuffer Hex(std::string_view digits);

// Word files to import, put together without the add-on's code.
struct WordFile {
    // Text that is one character run and one paragraph run, with their sprms in hexadecimal.
    struct Span {
        std::u16string text;
        std::string characterSprms;
        std::string paragraphSprms;
        uint16 istd = 0;
        bool continuesCharacters = false;  // the character run of the span before goes on through this one
    };

    // A range of the stored characters. In the order listed, the pieces make up the document.
    struct Piece {
        int32 first;
        int32 end;
        uint16 prm = 0;
    };

    // A style without a name is an empty slot.
    struct Style {
        std::u16string name;
        uint16 sti = 0x0FFE;
        bool isParagraphStyle = true;
        uint16 base = 0x0FFF;
        std::string characterSprms;
        std::string paragraphSprms;
    };

    enum Story { kMain, kFootnotes, kHeaders, kMacros, kAnnotations, kEndnotes, kStoryCount };

    // Adds a note whose reference mark is at `cp`. They are added in the order of their references.
    void AddNote(Story story, int32 cp, const std::vector<Span>& text);

    // The streams, to be spoilt or placed in a storage; and the compound file that holds just them.
    std::vector<NamedStream> Streams() const;
    std::string Build() const;

    std::vector<Span> body;
    uint16 nFib = 193;
    bool is16 = true;           // from Word 97 on; before, only with `extendedText`
    bool extendedText = false;  // in Word 6 and 95, all text is 16-bit
    std::vector<Piece> pieces;  // if empty, one piece holds everything
    std::vector<std::string> pieceSprms;
    std::vector<Style> styles = {{u"Normal", 0}};
    std::vector<std::u16string> fonts;
    std::vector<uint8> fontCharSets;  // by font code; Western where left out
    uint16 language = 0x0409;
    std::vector<Span> otherStories[kStoryCount];
    std::map<size_t, std::vector<int32>> positionTables;  // by their pair in the information block
    std::vector<std::string> sectionSprms;                // for each section, in hexadecimal
};
