/*
 * Builds small Word files in memory, or loads a fixture, imports them and compares what comes out
 * with what is expected. Tests of text, tables and notes list spans of stored text with their
 * properties and compare one outline string: [ ] around a table with | between cells and ; between
 * rows, { } around a note, none for a part that is absent. Tests of styles, sizes and headers keep
 * an Imported document and ask it directly. Property strings are hex bytes with the low byte of a
 * number first.
 */
#include "Imported.h"
#include "kit/doc/TranslatorPart_Table.h"
#include "word/format/Fib.h"

#include <gtest/gtest.h>

using namespace std::literals;

namespace {

using Span = WordFile::Span;

// The mark of a row of two cells, 100 points each, whose descriptors are left off.
const Span kRowEnd = {u"\a", "", kInTable + "08D6 0800 02 0000 D007 A00F"s};

// Each \a in the text ends a cell. A row end such as kRowEnd has to follow to say how many of the
// cells make up the row.
Span Cells(std::u16string text)
{
    return {std::move(text), "", kInTable};
}

// The property kSpecial sets a mark apart from plain text: Mark(1) leaves nothing behind, while a
// \x01 without it comes out as a space.
Span Mark(char16_t mark, const char* paragraphSprms = "")
{
    return {{mark}, kSpecial, paragraphSprms};
}

TEST(WordImportText, MapsControlCharactersAndLeavesOutTheLastMark)
{
    // The s suffix keeps the \0 and what follows it, where a plain literal would end. \0, \x01, \n
    // and \x1D give the four spaces in a row, \f and \x0E both give \f, and \a outside a table
    // gives a tab.
    EXPECT_EQ(ImportedText({{{u"a\tb\rc\vd\fe\x0E-\x1E\x1F.\0\x01\n\x1D.\a.\r"s}}}),
              "a\tb\nc\1d\fe\f-\u2011\u00AD.    .\t.");
    EXPECT_EQ(ImportedText({{{u"\r"}}}), "");
}

TEST(WordImportText, DecodesBothWidthsOfText)
{
    // Eight-bit text is read as Windows-1252, where 0x81 has no character and gives a space. In
    // 16-bit text 0xF0A7 loses its 0xF000 and gives 0xA7, §, and 0xF00B gives 0x0B, which maps to
    // \1 like the control character. A surrogate without its partner gives one space.
    const struct {
        uint16 nFib;
        bool is16;
        std::u16string stored;
        std::string text;
    } cases[] = {
        {101, false, u"\x80\x93\xE9\x81\r", "€“é "},
        {104, true, u"B\x0443\xF0A7\r", "Bу§"},  // Word 95 can say that all its text is 16-bit
        {193, false, u"\x80\x93\xE9\r", "€“é"},
        {193, true, u"é€\xF0A7\xF00B\r", "é€§\1"},
        {193, true, u"a\xD83D-\xDE00\xD83D\r", "a -  "},
    };
    for (const auto& [nFib, is16, stored, text] : cases)
        EXPECT_EQ(ImportedText({{{stored}}, nFib, is16, !IsWord97(nFib) && is16}), text);
}

// Plain text is copied many characters at a time; any other character must stop the copy just before it.
TEST(WordImportText, DecodesACharacterOfEachKindWhereverItLiesInARun)
{
    // The values lie at and around the edges of plain text. 0x0120, 0x2020 and 0x0A20 share the
    // low byte 0x20, so a check of that byte alone would take them for spaces.
    const struct {
        bool is16;
        char16_t stored;
        std::string text;
    } cases[] = {
        {false, u'\x19', " "},       {false, u' ', " "},     {false, u'~', "~"},
        {false, u'\x7F', "\x7F"},    {false, u'\x80', "€"},  {false, u'\xE9', "é"},
        {true, u'\x19', " "},        {true, u' ', " "},      {true, u'\x7F', "\x7F"},
        {true, u'\x80', "\u0080"},   {true, u'\x0120', "Ġ"}, {true, u'\x2020', "†"},
        {true, u'\x0A20', "\u0A20"},
    };
    // With 29 characters the odd one meets each offset in a block of 8 or 16, and the start and
    // end of the run.
    const std::u16string plain = u"The ledger holds each invoice";
    for (const auto& [is16, stored, text] : cases) {
        for (size_t at = 0; at < plain.size(); at++) {
            std::u16string units = plain;
            units[at] = stored;
            // Narrowing unit by unit is right only while plain is ASCII. The replacement can be
            // longer than the one character it stands for: € is three bytes.
            std::string expected(plain.begin(), plain.end());
            expected.replace(at, 1, text);
            ASSERT_EQ(ImportedText({{{units + u"\r"}}, 193, is16}), expected) << int(stored) << " at " << at;
        }
    }
}

TEST(WordImportText, ReadsWord6TextInTheScriptOfItsFontElseOfItsLanguage)
{
    // The bytes CA EE EC read as Êîì in Western, Ком in Cyrillic, Ęîě in Central European and Κξμ
    // in Greek. The run's font decides, else the style's. Only a font of character set 1 lets the
    // language count, from the run, then the style, then the document. So a Western or symbol font
    // stays Western in a document of language 0x0419.
    const struct {
        const char* what;
        const char* text;
        uint16 nFib;
        uint16 documentLanguage;
        std::string normalSprms;
        std::string runSprms;
    } cases[] = {
        {"a Western font", "Êîì", 101, 0x0419, "", "5D 0000"},
        {"a Cyrillic font", "Ком", 101, 0x0409, "", "5D 0100"},
        {"the style's font", "Ком", 104, 0x0409, "5D 0100", ""},
        {"the run's font before the style's", "Ęîě", 104, 0x0409, "5D 0100", "5D 0200"},
        {"a symbol font", "Êîì", 104, 0x0419, "", "5D 0400"},
        {"the run's language", "Ком", 104, 0x0405, "61 0804", "5D 0300 61 1904"},
        {"the style's language", "Κξμ", 104, 0x0405, "61 0804", "5D 0300"},
        {"the document's language", "Ęîě", 104, 0x0405, "", "5D 0300"},
        {"a language of no other script", "Êîì", 104, 0x0409, "", "5D 0300 61 0904"},
        {"Word 97", "Êîì", 193, 0x0419, "", "4F4A 0100"},
    };
    for (const auto& [what, text, nFib, documentLanguage, normalSprms, runSprms] : cases) {
        WordFile file = {{{u"\xCA\xEE\xEC\r", runSprms}}, nFib, false};
        file.fonts = {u"Western", u"Cyrillic", u"Central European", u"Default", u"Symbol"};
        file.fontCharSets = {0, 204, 238, 1, 2};
        file.styles[0].characterSprms = normalSprms;
        file.language = documentLanguage;
        EXPECT_EQ(ImportedText(file), text) << what;
    }
}

TEST(WordImportText, ASurrogatePairShiftsNothing)
{
    // The emoji is two units in the file but four bytes in the imported text, so a lies at 4 and
    // the bold b at 5. Counting stored units would put the bold run in the wrong place.
    const Imported document(WordFile{{{u"😀a"}, {u"b", kBoldOn}, {u"c\r"}}});
    EXPECT_EQ(document.Body().Text(), "😀abc");
    EXPECT_EQ(document.CharacterStyleAt(4), "kind=Basi");
    EXPECT_EQ(document.CharacterStyleAt(5), "kind=Basi TFac{0=2 1=1}");
    EXPECT_EQ(document.CharacterStyleAt(6), "kind=Basi");
}

TEST(WordImportText, KeepsOnlyTheResultsOfFields)
{
    const Span begin = Mark(19);
    const Span separator = Mark(20);
    const Span end = Mark(21);
    // A field without a separator has no result and leaves nothing. A field inside another's
    // instructions loses its result too, as the 1 of PAGE does, while one inside a result keeps
    // it. An end or separator that no begin opened is passed over.
    const struct {
        std::vector<Span> body;
        const char* text;
    } cases[] = {
        {{{u"a"}, begin, {u"LINK x"}, separator, {u"b"}, end, begin, {u"XE y"}, end, {u"c\r"}}, "abc"},
        {{begin, {u"IF"}, begin, {u"PAGE"}, separator, {u"1"}, end, {u"=1"}, separator, {u"a"}, end, {u"\r"}},
         "a"},
        {{begin, {u"TOC"}, separator, {u"a"}, begin, {u"REF"}, separator, {u"b"}, end, {u"c"}, end, {u"\r"}},
         "abc"},
        {{end, separator, {u"a"}, Mark(1), {u"b\r"}}, "ab"},
    };
    for (const auto& [body, text] : cases)
        EXPECT_EQ(ImportedText({body}), text);
}

TEST(WordImportText, AnchorsNotesOfAllThreeKinds)
{
    for (const auto& [nFib, special] : {std::pair<uint16, const char*>(193, kSpecial), {101, "75 01"}}) {
        const Span noteMark = {u"\2", special};
        const Span annotationMark = {u"\5", special};
        // Footnotes and endnotes share the character \2, so the position given to AddNote tells
        // them apart; the mark at 5 has no note and leaves nothing. In the note's own text the
        // mark goes, with one space or tab after it, hence the space that stays in "{end: four}".
        WordFile file = {{{u"a"}, noteMark, noteMark, annotationMark, noteMark, noteMark, {u"b\r"}}, nFib};
        file.AddNote(WordFile::kFootnotes, 1, {noteMark, {u" one\rmore\r"}});
        file.AddNote(WordFile::kFootnotes, 2, {{u"two"}});
        file.otherStories[WordFile::kHeaders] = {{u"between\r"}};
        file.AddNote(WordFile::kAnnotations, 3, {annotationMark, {u"three\r"}});
        file.AddNote(WordFile::kEndnotes, 4, {noteMark, {u"\t four\r"}});
        EXPECT_EQ(ImportedText(file), "a{one\nmore}{two}{three}{end: four}b") << nFib;
    }
}

TEST(WordImportText, ADamagedNoteCostsOnlyItself)
{
    WordFile file = {{{u"a"}, Mark(2), Mark(2), {u"b\r"}}};
    file.AddNote(WordFile::kFootnotes, 1, {{u"note\r"}});
    // The body is five characters long and the note story starts behind it, so -5 reaches back to
    // the first character. The range is cut to the text there is, and a note wholly past the end
    // stays at its mark as an empty one.
    file.positionTables[2] = {1, 2};
    file.positionTables[3] = {-5, 1000, 1005};  // the body with its own references, then beyond the text
    EXPECT_EQ(ImportedText(file), "a{ab\nnote\n}{}b");
}

TEST(WordImportText, ANoteLeavesTheTableFieldAndStyleAroundItAlone)
{
    const Span bold = {u"b", kBoldOn, kInTable};
    WordFile file = {{Cells(u"a"), Mark(2, kInTable), bold, Cells(u"\ac\a"), kRowEnd, {u"d\r"}}};
    // The note lies outside the table and opens a field that it never ends. If that state reached
    // the body, b and c would be lost as field instructions.
    file.AddNote(WordFile::kFootnotes, 1, {{u"note"}, Mark(19), {u"never closed\r"}});
    EXPECT_EQ(ImportedText(file), "[a{note}b|c]d");
}

TEST(WordImportText, BuildsTables)
{
    // Defines a row of one cell but sits on a \r, not an \a, so it ends no row of the outer table:
    // its paragraphs stay as lines in the cell around it.
    const Span nestedRowEnd = {u"\r", "", kInTable + "08D6 0600 01 0000 D007"s};
    const struct {
        std::vector<Span> body;
        const char* outline;
    } cases[] = {
        {{Cells(u"a\a\a"), kRowEnd, Cells(u"b\rc\ad\a"), kRowEnd, {u"e\r"}}, "[a|;b\nc|d]e"},
        {{Cells(u"a\ab\a"), kRowEnd, {u"\r"}, Cells(u"c\ad\a"), kRowEnd, {u"\r"}}, "[a|b]\n[c|d]"},
        // Cells that no row end claims.
        {{Cells(u"a\ab\a"), kRowEnd, Cells(u"c\a\ad"), {u"e\r"}}, "[a|b;c|d]e"},
        {{Cells(u"a\ab\ac\a"), kRowEnd, {u"\r"}}, "[a|b;c]"},
        {{kRowEnd, {u"\r"}}, "[]"},
        // Of two definitions of a row the later holds.
        {{Cells(u"a\ab\a"), {u"\a", "", nestedRowEnd.paragraphSprms + kRowEnd.paragraphSprms}, {u"\r"}},
         "[a|b]"},
        {{Cells(u"a\ax\ry\r"), nestedRowEnd, Cells(u"\a"), kRowEnd, {u"\r"}}, "[a|x\ny\n\n]"},
    };
    for (const auto& [body, outline] : cases)
        EXPECT_EQ(ImportedText({body}), outline);
}

TEST(WordImportText, GivesCellsTheirSizesAndSpans)
{
    // Three cells from -10 to 50, 150 and 180 points, 15 high, the first two merged.
    const std::string boundaries = "03 38FF E803 B80B 100E";
    // A descriptor is a flag byte and then zeros: 03 opens a merge, 02 joins it, 00 stands alone.
    // The length before the boundaries counts one more than the bytes after it: 1 for the count, 8
    // for four boundaries and 3 * 20 for descriptors make 69, stored as 70, or 4600.
    const auto descriptors = [](size_t size) {
        const std::string zeros(2 * (size - 1), '0');
        return "03" + zeros + "02" + zeros + "00" + zeros;
    };
    const WordFile files[] = {
        {{Cells(u"a\a\ac\a"),
          {u"\a", "", "1624 01 0794 2C01 08D6 4600" + boundaries + descriptors(20)},
          {u"\r"}}},
        {{{u"a\a\ac\a", "", "18 01"},
          {u"\a", "", "18 01 BD 2C01 BE 2800" + boundaries + descriptors(10)},
          {u"\r"}},
         101},
    };
    for (const WordFile& file : files) {
        const Imported document(file);
        ASSERT_EQ(Outline(&document.Body()), "[a|c]");
        const auto& frame =
            dynamic_cast<const TSpecialCharacter_Frame&>(*document.Body().SpecialCharacter(0));
        const auto& table = dynamic_cast<const TTranslatorPart_Table&>(*frame.FramePart());
        EXPECT_EQ(std::pair(table.TableKind(), table.Border()), std::pair(uint32('MSWD'), 1));
        const auto layout = [&](int32 index) {
            const TTableCell& cell = *table.RowPtr(0)->CellPtr(index);
            return std::tuple(cell.Width().value, cell.Height().value, cell.ColumnSpan());
        };
        // The first cell keeps its own width, 50 - -10 = 60, and only its span tells of the merge.
        // The cell merged into it is not counted, so index 1 is the third one stored.
        EXPECT_EQ(layout(0), std::tuple(60, 15, 2));
        EXPECT_EQ(layout(1), std::tuple(30, 15, 1));
    }
}

TEST(WordImportText, FollowsThePiecesOfAFastSavedFile)
{
    WordFile file = {{{u"end\r"}, Cells(u"b\a"), Cells(u"a\a"), kRowEnd, {u"deleted start\r"}}};
    // In order: "start\r", a, an empty piece that must add nothing, b, the row end, "end\r". The
    // characters 9 to 17, "deleted ", are in no piece and must not appear.
    file.pieces = {{17, 23}, {6, 8}, {8, 8}, {4, 6}, {8, 9}, {0, 4}};
    EXPECT_EQ(ImportedText(file), "start\n[a|b]end");
}

// Saved fast after text left a table: it lies in runs of cells, before the mark of a paragraph outside.
TEST(WordImportText, TakesAParagraphsPropertiesFromItsMark)
{
    // In the first case the \a that ends the stored run of "head" is in no piece, so the paragraph
    // goes on to the mark at 5 and takes alignment 1 from it. In the last the piece holds "ab",
    // and b is left out as the closing mark would be.
    const struct {
        std::vector<Span> stored;
        std::vector<WordFile::Piece> pieces;
        const char* text;
        int32 alignment;
    } cases[] = {
        {{Cells(u"head\a"), {u"\r", "", "0324 01"}, {u"body\r"}}, {{0, 4}, {5, 11}}, "head\nbody", 1},
        // Through pieces in any order, to where a run ends in its piece.
        {{Cells(u"one\a"), Cells(u"two\a"), {u"\r", "", "0324 02"}, {u"tail\r"}},
         {{4, 7}, {0, 3}, {8, 14}},
         "twoone\ntail",
         2},
        // Where no piece holds the end of the run, the text's own run holds.
        {{{u"abc\r", "", "0324 03"}}, {{0, 2}}, "a", 3},
    };
    for (const auto& [stored, pieces, text, alignment] : cases) {
        WordFile file = {stored};
        file.pieces = pieces;
        const Imported document(file);
        EXPECT_EQ(Outline(&document.Body()), text);
        EXPECT_EQ(document.LooksAt(0).alignment, alignment) << text;
    }
}

// Saved by LibreOffice with a bold heading in a table, and then given the pieces that such a file would have
// once the heading had left the table: its text and then the mark of the paragraph after the table.
TEST(WordImportText, KeepsTextThatLeftATableInAFastSavedFile)
{
    const Imported document(WordFixture("fast-saved-out-of-a-table.doc"));
    EXPECT_EQ(Outline(&document.Body()), "Bold heading\nBody text.");
    const Looks bold = {kParagraphLeft, kBoldFace};
    EXPECT_EQ(document.LooksAt(0), bold);
    // "Bold heading" takes 0 to 11 and its line break 12, so 13 is the first character of the body
    // text.
    EXPECT_EQ(document.LooksAt(13), Looks());
}

TEST(WordImportText, TakesTheOddHeaderAndFooterWithoutTheirClosingMarks)
{
    // A story runs from its start to the next, in the order even header, odd header, even footer,
    // odd footer. In the first case the odd header is 6 to 13, "head" and three marks; two are
    // taken off and one line break stays. Equal starts, a missing end or a range past the text
    // mean no story, but a lone mark makes an empty one.
    const struct {
        std::u16string stories;
        std::vector<int32> starts;  // from the even header on
        const char* header;
        const char* footer;
    } cases[] = {
        {u"even\r\rhead\r\r\rfoot\r\r", {0, 6, 13, 13, 19, 19}, "head\n", "foot"},
        {u"head\rfoot", {0, 0, 5, 5, 9}, "head", "foot"},
        {u"\rfoot\r\r", {0, 0, 1, 1}, "", "none"},
        {u"foot\r\r", {0, 0, 0, 0, 6}, "none", "foot"},
        {u"", {0, 0, 5, 5, 9}, "none", "none"},
    };
    for (const auto& [stories, starts, header, footer] : cases) {
        WordFile file = {{{u"body\r"}}};
        file.otherStories[WordFile::kFootnotes] = {{u"note\r"}};
        file.otherStories[WordFile::kHeaders] = {{stories}};
        file.positionTables[11] = starts;
        // Six empty stories go in front, where the separators have their place, so that the even
        // header is the seventh.
        file.positionTables[11].insert(file.positionTables[11].begin(), 6, 0);
        const Imported document(file);
        EXPECT_EQ(Outline(document.Sheet().HeaderPartPtr()), header);
        EXPECT_EQ(Outline(document.Sheet().FooterPartPtr()), footer);
    }
}

TEST(WordImportText, FindsTheHeaderAndFooterOfWord6AmongTheStoriesItHas)
{
    // Word 6 stores only the stories it has, so their places are counted: one for each separator
    // bit, then one for each bit of the 99 property. With 0x0300 and 0A, s0 and s1 are separators,
    // 02 takes s2 as the odd header and 08 takes s3 as the odd footer.
    const struct {
        int32 separators;  // in the document's properties
        const char* sectionSprms;
        const char* header;
        const char* footer;
    } cases[] = {
        {0x0000, "99 3F", "s1", "s3"},            // all six stories of the section
        {0x0300, "99 0A", "s2", "s3"},            // two separators, then only the odd header and footer
        {0x0100, "99 08 A4 0000", "none", "s1"},  // one separator, then only the odd footer
        {0x0000, "A4 0000", "none", "none"},      // a section without headers
    };
    for (const auto& [separators, sectionSprms, header, footer] : cases) {
        WordFile file = {{{u"body\r"}}, 104};
        file.otherStories[WordFile::kHeaders] = {{u"s0\r\rs1\r\rs2\r\rs3\r\r"}};
        file.positionTables[11] = {0, 4, 8, 12, 16};
        file.positionTables[31] = {separators};
        file.sectionSprms = {sectionSprms, ""};
        const Imported document(file);
        EXPECT_EQ(Outline(document.Sheet().HeaderPartPtr()), header) << sectionSprms;
        EXPECT_EQ(Outline(document.Sheet().FooterPartPtr()), footer) << sectionSprms;
    }
}

}  // namespace
