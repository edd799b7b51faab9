#pragma once

#include "kit/style/TransProperty.h"
#include "platform/interface/Color.h"

#include <memory>
#include <span>

class BFont;
class TTranslatorStylesTable;

using StyleType = int32;
constexpr StyleType kParagraphStyle = 'Para';
constexpr StyleType kCharacterStyle = 'Basi';
constexpr StyleType kCellStyle = 'SPRD';

// The bits of a text face.
constexpr int32 kPlainFace = 0x01;
constexpr int32 kBoldFace = 0x02;
constexpr int32 kItalicFace = 0x04;
constexpr int32 kUnderlineFace = 0x08;
constexpr int32 kDoubleUnderlineFace = 0x10;
constexpr int32 kStrikeoutFace = 0x20;
constexpr int32 kSuperscriptFace = 0x40;
constexpr int32 kSubscriptFace = 0x80;

// The alignments of a paragraph.
constexpr int32 kParagraphLeft = 0;
constexpr int32 kParagraphCenter = 1;
constexpr int32 kParagraphRight = 2;
constexpr int32 kParagraphJustified = 3;

// What stands for "no index". It is also a real position in a large sheet, so nothing may be decided by it.
constexpr int32 kNoStyleIndex = 0xFFFF;

// The formatting of a run, a paragraph or a cell: a few attributes and a list of properties.
//
// A style starts free-standing and holds its properties itself. Once it is added to a TTranslatorStylesTable,
// they live in that sheet's pool.
//
// Every setter appends and every getter sees the first of its kind, so a second value has no effect; only
// faces and tabs accumulate. A getter returns whether it found anything. It first sets the default named
// here, and leaves its arguments alone where none is named. Lengths are in points. Pointers and views are
// valid until the style or its sheet next changes.
class TTranslatorStyle {
public:
    TTranslatorStyle() = default;
    // A copy is free-standing.
    TTranslatorStyle(const TTranslatorStyle& other);
    // These two are for free-standing styles only.
    TTranslatorStyle(TTranslatorStyle&& other) = default;
    TTranslatorStyle& operator=(TTranslatorStyle&& other) = default;
    virtual ~TTranslatorStyle() = default;

    // Moves the properties into the pool of `sheet`. Does nothing if the style already has a sheet.
    void SetStyleSheet(TTranslatorStylesTable* sheet, int32 index);
    TTranslatorStylesTable* StyleSheet() const { return fSheet; }
    int32 Index() const { return fIndex; }
    TBlockDataTable& StyleDataTable() { return fAttributes; }

    int32 CountProperties() const { return int32(fSheet ? fPoolIndexes.size() : fProperties.size()); }
    // Null when out of range, and for an index from a stream that names nothing in the pool.
    const TTransProperty* GetProperty(int32 index) const;
    const TTransProperty* FindProperty(uint32 kind) const;
    void AddProperty(TTransProperty property);

    // These make room for a later value. The first is for free-standing styles only.
    void RemoveProperties(uint32 kind);
    void RemoveApplyStyleName();

    void SetStyleType(StyleType type);
    void SetStyleName(std::string_view name);
    void SetBaseStyleName(std::string_view name);
    void SetApplyStyleName(std::string_view name);
    bool GetStyleType(StyleType& type) const;
    // An empty name counts as none.
    bool GetStyleName(std::string_view& name) const;
    bool HasStyleName() const;
    bool GetBaseStyleIndex(int32& index) const;
    bool GetApplyStyleIndex(int32& index) const;
    // The name that was set, else that of the style at the index.
    bool GetBaseStyleName(std::string_view& name) const;
    bool GetApplyStyleName(std::string_view& name) const;

    void SetTextFont(int32 fontID);
    // Also turns on the bold and italic faces that `style` names.
    void SetTextFont(std::string_view family, std::string_view style);
    // The style's own font, else that of its apply or base style, else the plain font; `style` then follows
    // the faces. True only for a font of its own.
    bool GetTextFont(std::string& family, std::string& style) const;
    // GetTextFont and GetTextSize, into a font.
    bool GetFont(BFont& font) const;

    void SetTextSize(float size);
    bool GetTextSize(float& size) const;  // 12

    void SetTextFace(int32 bits, bool on);
    // Folds all face properties in order. `mask` gets every bit that one of them mentions.
    bool GetTextFace(int32& face, int32& mask) const;  // plain, 0

    void SetTextAlignment(int32 alignment, bool horizontal);
    bool GetTextAlignment(int32& alignment, bool horizontal) const;  // 0

    // Colours default to black on white, solid. A solid colour that was set reads back with `low` equal to
    // `high`.
    void SetTextColor(rgb_color high, rgb_color low, pattern fill);
    void SetFillColor(rgb_color high, rgb_color low, pattern fill);
    void SetPenColor(rgb_color high, rgb_color low, pattern fill);
    void SetBorderColor(int32 border, rgb_color high, rgb_color low, pattern fill);
    bool GetTextColor(rgb_color& high, rgb_color& low, pattern& fill) const;
    bool GetFillColor(rgb_color& high, rgb_color& low, pattern& fill) const;
    bool GetPenColor(rgb_color& high, rgb_color& low, pattern& fill) const;
    bool GetBorderColor(int32 border, rgb_color& high, rgb_color& low, pattern& fill) const;
    void AddColor(uint32 kind, rgb_color high, rgb_color low, pattern fill);
    bool GetColor(uint32 kind, rgb_color& high, rgb_color& low, pattern& fill) const;
    static void AddColorToProp(TTransProperty& property, rgb_color high, rgb_color low, pattern fill);
    static bool GetColorFromProp(const TTransProperty* property, rgb_color& high, rgb_color& low,
                                 pattern& fill);

    // `name` may be null.
    void SetDashPen(float first, float second, const char* name);

    // The stream has no property for a border's width or dashes, so these keep and find nothing.
    void SetBorderSize(int32 /*border*/, float /*size*/) {}
    void SetBorderDashPen(int32 /*border*/, float /*first*/, float /*second*/, const char* /*name*/) {}
    bool GetBorderSize(int32 /*border*/, float& /*size*/) const { return false; }

    void SetNumberFormat(std::string_view format);
    bool GetNumberFormat(std::string_view& format) const;  // "General"

    void SetFirstLineIndent(float indent);
    void SetLeftIndent(float indent);
    void SetRightIndent(float indent);
    bool GetFirstLineIndent(float& indent) const;
    bool GetLeftIndent(float& indent) const;
    bool GetRightIndent(float& indent) const;

    // Spacings default to 1.0 and true.
    void SetLineSpacing(float value, bool flag);
    void SetSpaceBefore(float value, bool flag);
    void SetSpaceAfter(float value, bool flag);
    bool GetLineSpacing(float& value, bool& flag) const;
    bool GetSpaceBefore(float& value, bool& flag) const;
    bool GetSpaceAfter(float& value, bool& flag) const;
    void AddParagraphSpacing(uint32 kind, float value, bool flag);
    bool GetParagraphSpacing(uint32 kind, float& value, bool& flag) const;

    void SetParagraphAlignment(int32 alignment);
    bool GetParagraphAlignment(int32& alignment) const;
    void SetParagraphLabel(int32 label);

    // Each of the two characters is one UTF-8 sequence, or empty for none.
    void SetTab(float position, int32 tabType, int32 fillType, std::string_view alignChar = {},
                std::string_view fillChar = {});
    int32 CountTabs() const;
    // Gives only the first byte of each character, 0 for none.
    bool GetTab(int32 index, float& position, int32& tabType, int32& fillType, uchar* alignChar = nullptr,
                uchar* fillChar = nullptr) const;
    // The bytes of the first character of `text`, packed from the low end.
    static int32 ReverseFlattenUTF8(std::string_view text);

    void SetCellWrap(bool wrap);
    void SetCellLock(bool lock);
    bool GetCellWrap(bool& wrap) const;  // false
    bool GetCellLock(bool& lock) const;  // false

    // Writes the style in full, except that a style of a sheet writes only its index after the first time.
    status_t Write(TBlockStreamWriter& writer) const;
    status_t WriteProperties(TBlockStreamWriter& writer) const;
    // Read the chunk that the reader's current block begins. Read fails the reader if it begins none.
    status_t Read(TBlockStreamReader& reader);
    status_t ReadProperties(TBlockStreamReader& reader);

private:
    friend class TTranslatorStylesTable;

    // What the lookups need of a style too long to walk for each of them: where the properties of each kind
    // stand in its list, and what they add up to. Only a stream made to be slow has such a style.
    struct Lookup {
        std::unordered_map<uint32, std::vector<int32>> positions;
        std::unordered_map<int32, int32> borders;  // the position of each border's first colour
        int32 face = kPlainFace;
        int32 faceMask = 0;
        bool hasFace = false;
        int32 count = 0;       // the positions looked at
        bool hasGaps = false;  // whether one of them named nothing in the pool
        int32 poolSize = 0;    // the size of the pool then, which may since have filled the gaps

        // The positions of the properties of `kind`, in order.
        std::span<const int32> Of(uint32 kind) const;
    };
    static constexpr int32 kLookupSize = 16;

    // Brings the lookup up to date after properties were added or removed, or the pool grew.
    void IndexProperties();
    // Null while the style is short, or its lookup out of date.
    const Lookup* CurrentLookup() const;
    int32 PoolSize() const;

    const TTranslatorStyle* LinkedStyle(int32 indexID) const;
    bool GetLinkedStyleName(int32 nameID, int32 indexID, std::string_view& name) const;
    const TTranslatorStyle* InheritsFontFrom() const;
    void AddFloatProperty(uint32 kind, float value);
    bool GetFloatProperty(uint32 kind, float& value) const;
    void AddInt16Property(uint32 kind, int32 value);
    void AddBoolProperty(uint32 kind, bool value);
    bool GetBoolProperty(uint32 kind, bool& value) const;

    TTranslatorStylesTable* fSheet = nullptr;
    TBlockDataTable fAttributes;
    std::vector<TTransProperty> fProperties;  // while free-standing
    std::vector<int32> fPoolIndexes;          // once in a sheet
    std::unique_ptr<Lookup> fLookup;
    int32 fIndex = kNoStyleIndex;
    mutable bool fWritten = false;
};
