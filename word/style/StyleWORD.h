#pragma once

#include "word/style/ApplySprm.h"

#include <memory>
#include <string>

// The index (istd) that stands for no style.
constexpr uint16 kNoIstd = 0x0FFF;

// Word's identifiers (sti) of built-in styles, and that of all others.
constexpr uint16 kStiNormal = 0;
constexpr uint16 kStiHeader = 31;
constexpr uint16 kStiFooter = 32;
constexpr uint16 kStiDefaultFont = 65;
constexpr uint16 kStiUser = 0x0FFE;

// The type codes (sgc) of styles.
constexpr uint16 kSgcParagraph = 1;
constexpr uint16 kSgcCharacter = 2;

// The names of the built-in styles by their identifier, except that the header and footer styles have names
// which the suite's own do not clash with.
extern const std::array<std::string_view, 91> BuiltInStyleNamesTable;

// One slot of a Word style sheet. Its properties are one grpprl for a character style, and a grpprl of each
// kind for a paragraph style; the number of them is its "cupx".
class TStyleWORD {
public:
    // The size of the fixed fields in the Word 97 layout.
    static constexpr uint16 kBaseSize = 10;

    // An empty style that is based on itself.
    explicit TStyleWORD(uint16 istd) { SetBaseStyleIndex(istd); }

    // From a style description whose fixed fields take `baseSize` bytes. Without bytes the style is null.
    TStyleWORD(ByteSpan description, size_t baseSize, uint16 nFib);

    // A null style is an empty slot.
    bool IsNull() const { return fNull; }
    void SetNull(bool null) { fNull = null; }

    uint16 GetStyleID() const { return Get(kStyleID); }
    void SetStyleID(uint16 sti) { Set(kStyleID, sti); }
    bool GetHasUPE() const { return Get(kHasUPE) != 0; }
    void SetHasUPE(bool has) { Set(kHasUPE, has ? 1 : 0); }
    uint16 GetStyleTypeCode() const { return Get(kTypeCode); }
    void SetStyleTypeCode(uint16 sgc) { Set(kTypeCode, sgc); }
    uint16 GetBaseStyleIndex() const { return Get(kBaseIndex); }
    void SetBaseStyleIndex(int32 istd) { Set(kBaseIndex, istd); }
    uint16 GetCUPX() const { return Get(kCUPX); }
    void SetCUPX(uint16 count) { Set(kCUPX, count); }
    uint16 GetStyleIndexNext() const { return Get(kNextIndex); }
    void SetStyleIndexNext(uint16 istd) { Set(kNextIndex, istd); }
    uint16 GetBchUPE() const { return Get(kBchUPE); }
    void SetBchUPE(uint16 offset) { Set(kBchUPE, offset); }

    const std::string& StyleName() const { return fName; }
    // Decodes a name in 8 bits, as Word 6 and 95 store them, in another conversion; false when there is
    // nothing that it could change.
    bool DecodeStoredName(int32 conversion);
    void SetStyleName(std::string_view name) { fName = name; }
    void SetUPXPara(ByteSpan grpprl) { fParagraphSprms.assign(grpprl.begin(), grpprl.end()); }
    void SetUPXChar(ByteSpan grpprl) { fCharacterSprms.assign(grpprl.begin(), grpprl.end()); }

    // Makes the suite's form of this style. It names `base`, which may be null, and inherits nothing from it
    // but the faces that toggling sprms turn to or from, `baseFaces`, those of the base as resolved, and how
    // the base's alignment was stated.
    void BuildFilterStyle(const TStyleWORD* base, const SprmContext& file, uint16 defaultFTC,
                          const TextFaces& baseFaces);
    const TFilterStyleWORD* GetFilterStyle() const { return fFilterStyle.get(); }
    TFilterStyleWORD* GetFilterStyle() { return fFilterStyle.get(); }

    // The style description in the Word 97 layout, and its size; nothing for a null style.
    void Write(ByteWriter& out) const;
    uint16 GetBytes() const;

private:
    // Some bits of one of the fixed 16-bit fields.
    struct Field {
        uint8 word;
        uint8 shift;
        uint16 mask;
    };

    static constexpr Field kStyleID = {0, 0, 0x0FFF};
    static constexpr Field kHasUPE = {0, 14, 0x0001};
    static constexpr Field kTypeCode = {1, 0, 0x000F};
    static constexpr Field kBaseIndex = {1, 4, 0x0FFF};
    static constexpr Field kCUPX = {2, 0, 0x000F};
    static constexpr Field kNextIndex = {2, 4, 0x0FFF};
    static constexpr Field kBchUPE = {3, 0, 0xFFFF};

    uint16 Get(Field field) const { return fBase[field.word] >> field.shift & field.mask; }
    void Set(Field field, int32 value);

    bool fNull = false;
    std::array<uint16, kBaseSize / sizeof(uint16)> fBase = {};
    std::string fName;
    ByteBuffer fStoredName;  // before Word 97, if the name has any bytes beyond ASCII
    ByteBuffer fParagraphSprms;
    ByteBuffer fCharacterSprms;
    std::unique_ptr<TFilterStyleWORD> fFilterStyle;
};
