#pragma once

#include "platform/support/Types.h"

#include <string_view>

// Where the text of a group goes. Fields have a destination of their own beside it.
enum class DestState : uint8 {
    Normal,
    Skip,
    FontTable,
    ColorTable,
    Header,
    Footer,
    Section,
    NoField,
    Field,
    FieldInstruction,
    FieldResult,
    Picture,
    Shape,
};

enum class FontEntry { Number, Family, Text, CharSet };
enum class ColorEntry { Red, Green, Blue, Text };
enum class PictureEntry { Type, Width, Height };
enum class TabEntry { Kind, Position, Leader };

enum class SpecialAction {
    Binary,
    HexByte,
    SkipIfUnknown,
    Font,
    Stamp,  // a date, a time or a page number
    PageBreak,
    CharacterSet,
    CodePage,
    Unicode,
};

enum PictureType : int32 {
    kNoPictureType = -1,
    kPictureDIB,
    kPictureEMF,
    kPictureJPEG,
    kPictureMac,
    kPictureNotOfShape,
    kPicturePM,
    kPicturePNG,
    kPictureOfShape,
    kPictureBitmap,
    kPictureWMF,
};

// What kind of control word a row describes, and so what its index is.
enum class SymbolKind : uint8 {
    Character,    // a Unicode character to insert
    Destination,  // a DestState
    Property,     // a row of RTFPropertyTable
    FontTable,    // a FontEntry
    ColorTable,   // a ColorEntry
    Face,         // face bits, which a value of 0 clears
    Special,      // a SpecialAction
    Picture,      // a PictureEntry
    Tab,          // a TabEntry
    Ignored,      // nothing, but a \* before it does not skip its group
};

// One control word that the reader knows.
struct TSymbolRTF {
    std::string_view keyword;
    SymbolKind kind;
    int32 index;
    int32 defaultValue;  // for when there is no parameter
    bool useDefault;     // even when there is one
};

// The row for a control word, by its exact spelling; null for an unknown one.
const TSymbolRTF* FindSymbol(std::string_view keyword);
