#pragma once

#include "kit/style/TranslatorStyle.h"

#include <compare>
#include <variant>

// The properties that control words set. Lengths are in twips, and each record starts with its defaults.

constexpr int32 kTwipsPerPoint = 20;
constexpr int32 kTwipsPerLine = 240;

// A length in twips as points, cut toward zero.
constexpr float WholePoints(int64 twips)
{
    const int64 points = twips / kTwipsPerPoint;
    return float(points);
}

constexpr int32 kLanguageEnglish = 1033;
constexpr int32 kLanguageJapanese = 1041;

struct char_prop {
    int32 font = 0;   // a number of the font table
    int32 size = 24;  // half points
    int32 color = 0;  // an index into the colour table
    int32 face = kPlainFace;
    int32 language = kLanguageEnglish;
    int32 unicodeSkip = 1;  // the length of the replacement that follows \u

    bool operator==(const char_prop&) const = default;
};

struct para_prop {
    int32 leftIndent = 0;
    int32 rightIndent = 0;
    int32 firstIndent = 0;  // from the left indent
    int32 alignment = kParagraphLeft;
    int32 lineSpacing = kTwipsPerLine;
    int32 spaceBefore = 0;
    int32 spaceAfter = 0;

    // NOLINTNEXTLINE(modernize-use-nullptr): it sees the 0 in the comparison that the compiler writes.
    auto operator<=>(const para_prop&) const = default;
};

enum SectionBreak : int32 { kBreakNone, kBreakColumn, kBreakEven, kBreakOdd, kBreakPage };
enum PageNumberFormat : int32 {
    kPagesDecimal,
    kPagesUpperRoman,
    kPagesLowerRoman,
    kPagesUpperLetter,
    kPagesLowerLetter
};

struct sect_prop {
    int32 columns = 1;
    int32 breakKind = kBreakPage;
    int32 pageNumberX = 1;
    int32 pageNumberY = 1;
    int32 pageNumberFormat = kPagesDecimal;
};

struct doc_prop {
    int32 paperWidth = 12240;
    int32 paperHeight = 15840;
    int32 leftMargin = 1800;
    int32 topMargin = 1440;
    int32 rightMargin = 1800;
    int32 bottomMargin = 1440;
    int32 firstPage = 1;
    int32 defaultTab = 720;
    int32 defaultFont = 0;
    int32 language = kLanguageEnglish;
    int32 farEastLanguage = kLanguageEnglish;
    int32 facingPages = 0;
    int32 landscape = 0;
    int32 widowControl = 0;
};

// The records that \plain, \pard and \sectd put back to their defaults.
enum class PropertyReset { Character, Paragraph, Section };

// What a property's control word does: it stores its value in one field, or resets a record.
using PropertyAction = std::variant<int32 char_prop::*, int32 para_prop::*, int32 sect_prop::*,
                                    int32 doc_prop::*, PropertyReset>;

inline constexpr PropertyAction RTFPropertyTable[] = {
    &char_prop::font,
    &char_prop::size,
    &char_prop::color,
    &char_prop::language,
    &char_prop::unicodeSkip,
    &para_prop::leftIndent,
    &para_prop::rightIndent,
    &para_prop::firstIndent,
    &para_prop::alignment,
    &para_prop::lineSpacing,
    &para_prop::spaceBefore,
    &para_prop::spaceAfter,
    &sect_prop::columns,
    &sect_prop::pageNumberX,
    &sect_prop::pageNumberY,
    &sect_prop::breakKind,
    &sect_prop::pageNumberFormat,
    &doc_prop::paperWidth,
    &doc_prop::paperHeight,
    &doc_prop::leftMargin,
    &doc_prop::rightMargin,
    &doc_prop::topMargin,
    &doc_prop::bottomMargin,
    &doc_prop::firstPage,
    &doc_prop::defaultTab,
    &doc_prop::defaultFont,
    &doc_prop::language,
    &doc_prop::farEastLanguage,
    &doc_prop::facingPages,
    &doc_prop::landscape,
    &doc_prop::widowControl,
    PropertyReset::Character,
    PropertyReset::Paragraph,
    PropertyReset::Section,
};

// The row of RTFPropertyTable that holds `action`. One that is not there does not compile.
consteval int32 PropertyRow(PropertyAction action)
{
    int32 row = 0;
    while (RTFPropertyTable[row] != action)
        row++;
    return row;
}
