#pragma once

#include "platform/support/Types.h"

#include <array>

class TBiffReader;
class TBiffWriter;
class TTranslatorStyle;

// The sides of a cell, numbered as a style's borders are.
enum BorderSide : int32 { kLeftBorder, kTopBorder, kRightBorder, kBottomBorder, kBorderSides };

// The groups of attributes in which a cell's format may depart from that of its style.
enum AttributeGroup : uint8 {
    kNumberFormatGroup = 0x01,
    kFontGroup = 0x02,
    kAlignmentGroup = 0x04,
    kBorderGroup = 0x08,
    kPatternGroup = 0x10,
    kProtectionGroup = 0x20,
};

// An XF record: the format of a cell, or of a named style. A new one is the default style format.
struct TXFInfo {
    static constexpr uint16 kNoParent = 0x0FFF;

    enum Horizontal : uint8 { kGeneral, kLeft, kCenter, kRight, kFill, kJustify };
    enum Vertical : uint8 { kTop, kMiddle, kBottom, kJustifyVertically };

    // Colours are palette indexes.
    struct Fill {
        uint8 foreground = 64;  // the colour of text
        uint8 background = 1;
        uint8 pattern = 0;  // 0 for none, else the pattern's number plus 1

        bool operator==(const Fill&) const = default;
    };
    struct Border {
        uint8 line = 0;  // 0 for none
        uint8 color = 0;
    };

    // The body of a BIFF5 record. Two formats are equal when their words are.
    using Words = std::array<uint16, 8>;

    TXFInfo() = default;
    explicit TXFInfo(TBiffReader& reader);

    // The format of a document's style, given the font and number format found for it. Without a parent it
    // is a style format; with one, a cell format that flags the groups in which it differs from the parent.
    TXFInfo(const TTranslatorStyle& style, uint16 font, uint16 format, const TXFInfo* parent,
            uint16 parentXF);

    Words ToWords() const;
    void WriteRecord(TBiffWriter& writer) const;

    // A style format has all of its groups in effect.
    bool Applies(AttributeGroup group) const { return !isCellFormat || (groups & group); }

    uint16 fontIndex = 0;
    uint16 formatIndex = 0;
    uint16 parentIndex = kNoParent;
    bool isCellFormat = false;
    bool locked = true;
    bool wrap = false;
    uint8 horizontal = kGeneral;
    uint8 vertical = kBottom;
    uint8 groups = 0;
    Fill fill;
    std::array<Border, kBorderSides> borders;

    // Set in the formats that begin every written workbook. Their fill is no cell's to inherit.
    bool isDefault = false;

private:
    void ReadBiff5Appearance(TBiffReader& reader);
    void ReadBiff8Appearance(TBiffReader& reader);
    uint8 TakeAlignment(const TTranslatorStyle& style, const TXFInfo& parent);
    uint8 TakeFill(const TTranslatorStyle& style, const TXFInfo& parent);
    uint8 TakeBorders(const TTranslatorStyle& style, const TXFInfo& parent);
};

// The alignments of a document's cell styles.
enum HorizontalAlignment : int32 {
    kAlignDefault,
    kAlignLeft,
    kAlignCenter,
    kAlignRight,
    kAlignJustify,
    kAlignFill
};
enum VerticalAlignment : int32 { kAlignTop = 1, kAlignMiddle, kAlignBottom, kAlignJustifyVertically };
