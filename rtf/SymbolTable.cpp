/*
 * Maps each known RTF keyword to a row that tells its kind, the entry or value it acts on, and
 * what to use for a parameter. Small helpers build the rows while compiling, one helper for each
 * sort of row, and a second table, filled by the compiler too, leads from a keyword's hash to its
 * row. At run time FindSymbol only reads the two tables, so nothing has to be set up before the
 * first call. To add a keyword, add a row; the hash table follows by itself.
 */
#include "rtf/SymbolTable.h"

#include "kit/doc/TranslatorPart_WP.h"
#include "kit/font/FontTable.h"
#include "rtf/CodePages.h"
#include "rtf/PropertiesRTF.h"
#include "rtf/TabTable.h"

#include <array>

namespace {

// The character is kept as its code point, so \emdash holds 0x2014, or 8212. Every Unicode code
// point fits in an int32, so the cast loses nothing.
constexpr TSymbolRTF Character(std::string_view keyword, char32_t character)
{
    return {keyword, SymbolKind::Character, int32(character), 0, false};
}

// The keyword names what the group around it holds, and the state number tells the reader where
// its contents go.
constexpr TSymbolRTF Destination(std::string_view keyword, DestState destination)
{
    return {keyword, SymbolKind::Destination, int32(destination), 0, false};
}

// A skipped group is an ordinary destination whose state is Skip, not a kind of its own. This
// differs from Ignored, where the word does nothing but the rest of its group is still read.
constexpr TSymbolRTF Skipped(std::string_view keyword)
{
    return Destination(keyword, DestState::Skip);
}

// The row exists so that FindSymbol returns something for the word. Without it the word would look
// the same as one that is not known at all.
constexpr TSymbolRTF Ignored(std::string_view keyword)
{
    return {keyword, SymbolKind::Ignored, 0, 0, false};
}

// The row stores the place of the action in RTFPropertyTable, because a member pointer does not
// fit in an int32: \cf stores 2 and \li stores 5. The compiler works the number out, so reordering
// that table needs no change here. The default is the value for a word without a number, and must
// be given where 0 would be wrong, as with \fs, whose default is 24.
consteval TSymbolRTF Property(std::string_view keyword, PropertyAction action, int32 defaultValue = 0)
{
    return {keyword, SymbolKind::Property, PropertyRow(action), defaultValue, false};
}

constexpr TSymbolRTF Face(std::string_view keyword, int32 bit)
{
    return {keyword, SymbolKind::Face, bit, 1, false};
}

// The overloads of Row differ in the type of the entry, and that type picks the symbol kind. An
// entry therefore cannot be filed under the wrong kind, which matters because the stored number
// means something else in each.
constexpr TSymbolRTF Row(std::string_view keyword, FontEntry entry)
{
    return {keyword, SymbolKind::FontTable, int32(entry), 0, false};
}

// A colour part without a number counts as 0.
constexpr TSymbolRTF Row(std::string_view keyword, ColorEntry entry)
{
    return {keyword, SymbolKind::ColorTable, int32(entry), 0, false};
}

// These words need code of their own in the reader, since storing one value in a field is not
// enough for them.
constexpr TSymbolRTF Row(std::string_view keyword, SpecialAction action)
{
    return {keyword, SymbolKind::Special, int32(action), 0, false};
}

// Words for the type of a picture are wrapped in Forced and share one entry, while \picw and \pich
// take their number from the file.
constexpr TSymbolRTF Row(std::string_view keyword, PictureEntry entry)
{
    return {keyword, SymbolKind::Picture, int32(entry), 0, false};
}

// The kind and leader words are forced to one value each; \tx alone brings a number, the position.
constexpr TSymbolRTF Row(std::string_view keyword, TabEntry entry)
{
    return {keyword, SymbolKind::Tab, int32(entry), 0, false};
}

// The row of a control word that stands for one value, whatever its parameter.
constexpr TSymbolRTF Forced(TSymbolRTF symbol, int32 value)
{
    // The flag makes the default win even over a number in the file, so \qc5 still centres.
    // Setting the value alone would change only the bare word.
    symbol.defaultValue = value;
    symbol.useDefault = true;
    return symbol;
}

// Rows may stand in any order, since lookup goes by hash, but a keyword should have one row: of
// two, the earlier is found and the later never is. Several keywords may share an entry and differ
// in their forced value, as \ql, \qc, \qr and \qj all store property row 8. Keywords are written
// without the backslash, as the scanner delivers them, and symbols such as \~ are keywords of one
// character.
constexpr TSymbolRTF RTFSymbolTable[] = {
    // Characters.
    Face("b", kBoldFace),
    Face("i", kItalicFace),
    Face("ul", kUnderlineFace),
    Face("uld", kUnderlineFace),
    Face("uldash", kUnderlineFace),
    Face("uldashd", kUnderlineFace),
    Face("uldashdd", kUnderlineFace),
    Face("ulth", kUnderlineFace),
    Face("ulw", kUnderlineFace),
    Face("ulwave", kUnderlineFace),
    Face("uldb", kDoubleUnderlineFace),
    Forced(Face("ulnone", kUnderlineFace | kDoubleUnderlineFace), 0),
    Face("strike", kStrikeoutFace),
    Face("sub", kSubscriptFace),
    Face("super", kSuperscriptFace),
    Forced(Face("nosupersub", kSubscriptFace | kSuperscriptFace), 0),
    Property("plain", PropertyReset::Character),
    Property("lang", &char_prop::language),
    Property("uc", &char_prop::unicodeSkip),
    Property("fs", &char_prop::size, char_prop().size),
    Property("cf", &char_prop::color),
    Row("f", SpecialAction::Font),

    // Paragraphs.
    Property("pard", PropertyReset::Paragraph),
    Property("li", &para_prop::leftIndent),
    Property("ri", &para_prop::rightIndent),
    Property("fi", &para_prop::firstIndent),
    Forced(Property("ql", &para_prop::alignment), kParagraphLeft),
    Forced(Property("qc", &para_prop::alignment), kParagraphCenter),
    Forced(Property("qr", &para_prop::alignment), kParagraphRight),
    Forced(Property("qj", &para_prop::alignment), kParagraphJustified),
    Property("sl", &para_prop::lineSpacing, 12),
    Property("sb", &para_prop::spaceBefore),
    Property("sa", &para_prop::spaceAfter),
    Row("tx", TabEntry::Position),
    Forced(Row("tqr", TabEntry::Kind), kTabKindRight),
    Forced(Row("tqc", TabEntry::Kind), kTabKindCenter),
    Forced(Row("tqdec", TabEntry::Kind), kTabKindDecimal),
    Forced(Row("tldot", TabEntry::Leader), kLeaderDots),
    Forced(Row("tlhyph", TabEntry::Leader), kLeaderHyphens),
    Forced(Row("tlul", TabEntry::Leader), kLeaderLine),
    Forced(Row("tlth", TabEntry::Leader), kLeaderThick),
    Forced(Row("tleq", TabEntry::Leader), kLeaderEquals),

    // Sections.
    Destination("sect", DestState::Section),
    Property("sectd", PropertyReset::Section),
    Property("cols", &sect_prop::columns, sect_prop().columns),
    Forced(Property("sbknone", &sect_prop::breakKind), kBreakNone),
    Forced(Property("sbkcol", &sect_prop::breakKind), kBreakColumn),
    Forced(Property("sbkeven", &sect_prop::breakKind), kBreakEven),
    Forced(Property("sbkodd", &sect_prop::breakKind), kBreakOdd),
    Forced(Property("sbkpage", &sect_prop::breakKind), kBreakPage),
    Property("pgnx", &sect_prop::pageNumberX),
    Property("pgny", &sect_prop::pageNumberY),
    Forced(Property("pgndec", &sect_prop::pageNumberFormat), kPagesDecimal),
    Forced(Property("pgnucrm", &sect_prop::pageNumberFormat), kPagesUpperRoman),
    Forced(Property("pgnlcrm", &sect_prop::pageNumberFormat), kPagesLowerRoman),
    Forced(Property("pgnucltr", &sect_prop::pageNumberFormat), kPagesUpperLetter),
    Forced(Property("pgnlcltr", &sect_prop::pageNumberFormat), kPagesLowerLetter),
    Destination("header", DestState::Header),
    Destination("footer", DestState::Footer),

    // The document.
    Property("paperw", &doc_prop::paperWidth, doc_prop().paperWidth),
    Property("paperh", &doc_prop::paperHeight, doc_prop().paperHeight),
    Property("margl", &doc_prop::leftMargin, doc_prop().leftMargin),
    Property("margr", &doc_prop::rightMargin, doc_prop().rightMargin),
    Property("margt", &doc_prop::topMargin, doc_prop().topMargin),
    Property("margb", &doc_prop::bottomMargin, doc_prop().bottomMargin),
    Property("deftab", &doc_prop::defaultTab, doc_prop().defaultTab),
    Property("deff", &doc_prop::defaultFont),
    Property("deflang", &doc_prop::language),
    Property("deflangfe", &doc_prop::farEastLanguage),
    Forced(Property("pgnstart", &doc_prop::firstPage), 1),
    Forced(Property("facingp", &doc_prop::facingPages), 1),
    Forced(Property("landscape", &doc_prop::landscape), 1),
    Forced(Property("widowctrl", &doc_prop::widowControl), 1),
    Row("ansicpg", SpecialAction::CodePage),
    Forced(Row("ansi", SpecialAction::CharacterSet), kCharSetANSI),
    Forced(Row("mac", SpecialAction::CharacterSet), kCharSetMac),
    Forced(Row("pc", SpecialAction::CharacterSet), kCharSetPC),
    Forced(Row("pca", SpecialAction::CharacterSet), kCharSetPCA),

    // Text. A table becomes a paragraph for each row, with tabs between the cells, and so does a table in a
    // cell of another.
    Character("par", TTranslatorPart_WP::kParagraphEnd),
    Character("row", TTranslatorPart_WP::kParagraphEnd),
    Character("nestrow", TTranslatorPart_WP::kParagraphEnd),
    Character("\n", TTranslatorPart_WP::kParagraphEnd),
    Character("\r", TTranslatorPart_WP::kParagraphEnd),
    Character("line", kLineBreak),
    Row("page", SpecialAction::PageBreak),
    Character("tab", '\t'),
    Character("cell", '\t'),
    Character("nestcell", '\t'),
    Character("lquote", '\''),
    Character("rquote", '\''),
    Character("ldblquote", '"'),
    Character("rdblquote", '"'),
    Character("bullet", '*'),
    Character("emdash", U'\u2014'),
    Character("endash", U'\u2013'),
    Character("~", U'\u00A0'),
    Character("_", U'\u2011'),
    Character("{", '{'),
    Character("}", '}'),
    Character("\\", '\\'),
    Row("'", SpecialAction::HexByte),
    Row("u", SpecialAction::Unicode),
    Row("bin", SpecialAction::Binary),

    // Fields.
    Destination("field", DestState::Field),
    Destination("fldinst", DestState::FieldInstruction),
    Destination("fldrslt", DestState::FieldResult),
    Row("chdate", SpecialAction::Stamp),
    Row("chdpl", SpecialAction::Stamp),
    Row("chdpa", SpecialAction::Stamp),
    Row("chtime", SpecialAction::Stamp),
    Row("chpgn", SpecialAction::Stamp),

    // The colour table and the font table.
    Destination("colortbl", DestState::ColorTable),
    Row("red", ColorEntry::Red),
    Row("green", ColorEntry::Green),
    Row("blue", ColorEntry::Blue),
    Destination("fonttbl", DestState::FontTable),
    Forced(Row("fnil", FontEntry::Family), kUnknownFamily),
    Forced(Row("froman", FontEntry::Family), kRomanFamily),
    Forced(Row("fswiss", FontEntry::Family), kSwissFamily),
    Forced(Row("fmodern", FontEntry::Family), kModernFamily),
    Forced(Row("fscript", FontEntry::Family), kScriptFamily),
    Forced(Row("fdecor", FontEntry::Family), kDecorFamily),
    Forced(Row("ftech", FontEntry::Family), kTechFamily),
    Forced(Row("fbidi", FontEntry::Family), kBidiFamily),
    Row("fcharset", FontEntry::CharSet),

    // Pictures.
    Destination("shp", DestState::Shape),
    Destination("pict", DestState::Picture),
    Forced(Row("dibitmap", PictureEntry::Type), kPictureDIB),
    Forced(Row("emfblip", PictureEntry::Type), kPictureEMF),
    Forced(Row("jpegblip", PictureEntry::Type), kPictureJPEG),
    Forced(Row("macpict", PictureEntry::Type), kPictureMac),
    Forced(Row("nonshppict", PictureEntry::Type), kPictureNotOfShape),
    Forced(Row("pmmetafile", PictureEntry::Type), kPicturePM),
    Forced(Row("pngblip", PictureEntry::Type), kPicturePNG),
    Forced(Row("shppict", PictureEntry::Type), kPictureOfShape),
    Forced(Row("wbitmap", PictureEntry::Type), kPictureBitmap),
    Forced(Row("wmetafile", PictureEntry::Type), kPictureWMF),
    Row("picw", PictureEntry::Width),
    Row("pich", PictureEntry::Height),

    // Style numbers. A style's properties are spelt out again wherever it applies, so they change nothing.
    // They are known so that the \* that some writers put before them in the text does not skip it.
    Ignored("cs"),
    Ignored("ds"),
    Ignored("ts"),
    // The properties of a nested table's row, which end with the row: the group is read for its \nestrow.
    Ignored("nesttableprops"),

    // Groups whose text has no place in the document.
    Row("*", SpecialAction::SkipIfUnknown),
    Skipped("author"),
    Skipped("buptim"),
    Skipped("comment"),
    Skipped("creatim"),
    Skipped("doccomm"),
    Skipped("footerf"),
    Skipped("footerl"),
    Skipped("footerr"),
    Skipped("footnote"),
    Skipped("ftncn"),
    Skipped("ftnsep"),
    Skipped("ftnsepc"),
    Skipped("headerf"),
    Skipped("headerl"),
    Skipped("headerr"),
    Skipped("info"),
    Skipped("keywords"),
    Skipped("nonesttables"),  // what a reader that knows no nested tables shows in their place
    Skipped("operator"),
    Skipped("printim"),
    Skipped("private1"),
    Skipped("revtim"),
    Skipped("rxe"),
    Skipped("stylesheet"),
    Skipped("subject"),
    Skipped("tc"),
    Skipped("title"),
    Skipped("txe"),
    Skipped("xe"),
};

constexpr size_t RTFSymbolTableCount = std::size(RTFSymbolTable);

// The rows are found through a hash table with open addressing, which the compiler fills.
constexpr size_t kSlots = 1021;
// A slot is one byte that holds a row number, and the largest byte value, 255, is set aside to
// mean that no row is there.
constexpr uint8 kFreeSlot = UINT8_MAX;
// Keeps every row number below the mark and within a byte. It also ensures that free slots remain
// among the 1021, and both probing loops need one in order to stop. A table that outgrows this
// needs a wider slot type, and a look at kSlots as well.
static_assert(RTFSymbolTableCount < kFreeSlot);

// The slot where the search for a keyword begins. Filling and lookup must both use it, or rows
// would be stored where nobody looks.
constexpr size_t FirstSlot(std::string_view keyword)
{
    // Unsigned, so that a long keyword wraps around instead of overflowing, which would be
    // undefined for a signed type.
    uint32 hash = 0;
    // For \li this gives 108 * 31 + 105 = 3453, and the remainder by 1021 is slot 390. The cast
    // keeps the result the same whether or not char is signed.
    for (const char letter : keyword)
        hash = hash * 31 + uint8(letter);
    return hash % kSlots;
}

// The row number for each slot. As a constexpr value it is computed by the compiler and costs no
// time at start-up.
constexpr auto kRowInSlot = [] {
    std::array<uint8, kSlots> rows = {};
    // Zero is a valid row number, that of \b, so the slots cannot be left at zero to mean free.
    rows.fill(kFreeSlot);
    for (size_t row = 0; row < RTFSymbolTableCount; row++) {
        size_t slot = FirstSlot(RTFSymbolTable[row].keyword);
        // When the slot is taken, the row goes into the next free one, and after slot 1020 the
        // search goes on at slot 0.
        while (rows[slot] != kFreeSlot)
            slot = (slot + 1) % kSlots;
        // The assertion above makes sure that the row number survives the cast.
        rows[slot] = uint8(row);
    }
    return rows;
}();

}  // namespace

// Gives the row of a keyword, or null for one that is not in the table. Case counts, so \B is not
// \b. The row is static, so the pointer stays valid and callers do not free it.
const TSymbolRTF* FindSymbol(std::string_view keyword)
{
    // Follows the same path as the filling did. A free slot ends the search, because a row with
    // this keyword would have been put there at the latest.
    for (size_t slot = FirstSlot(keyword); kRowInSlot[slot] != kFreeSlot; slot = (slot + 1) % kSlots) {
        const TSymbolRTF& symbol = RTFSymbolTable[kRowInSlot[slot]];
        // Different keywords can meet in the same slot, or in a run of filled ones, so only the
        // comparison of the names decides.
        if (symbol.keyword == keyword)
            return &symbol;
    }
    return nullptr;
}
