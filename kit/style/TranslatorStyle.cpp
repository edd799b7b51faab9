/*
 * Holds formatting as an ordered list of properties, where the first of a kind gives its value,
 * while faces and tabs accumulate. Formatting setters pass properties to AddProperty, which stores
 * them in the style itself or, once a sheet is set, in the sheet's pool with only an index kept
 * here. Getters see both cases alike through CountProperties and GetProperty. Longer styles also
 * get a lookup, which IndexProperties maintains and which must give the same answers as walking
 * the list. Names, type and links to other styles sit apart in fAttributes, and Read and Write
 * carry both parts.
 */
#include "kit/style/TranslatorStyle.h"

#include "kit/font/UTF8.h"
#include "kit/stream/BlockIDs.h"
#include "kit/stream/BlockStreamReader.h"
#include "kit/stream/BlockStreamWriter.h"
#include "kit/style/TranslatorStylesTable.h"
#include "platform/interface/Font.h"

#include <utility>

namespace {

// For both links a name and an index can be present. GetLinkedStyleName prefers the name, while
// font inheritance goes by the index alone.
constexpr int32 kBaseNameID = 'BASE';
constexpr int32 kApplyNameID = 'APLY';
constexpr int32 kBaseIndexID = 'basI';
constexpr int32 kApplyIndexID = 'appI';
constexpr int32 kPoolIndexesID = 'prIA';

// The entries of the properties that hold more than one value.
constexpr int32 kFontID = 'beID';
constexpr int32 kFontStyleID = 'styl';
constexpr int32 kHighColorID = 'high';
constexpr int32 kLowColorID = 'low ';
constexpr int32 kPatternID = 'patt';
constexpr int32 kDashPen = 'DASH';
// These small ids are written to the stream, so the order of the enumerators is part of the
// format. They may repeat between enums because each set is used within its own kind of property.
enum : int32 { kFaceBitsID, kFaceOnID };
enum : int32 { kSpacingValueID, kSpacingFlagID };
enum : int32 { kFirstDashID = 2, kSecondDashID };
enum : int32 { kTabPositionID, kTabTypeID, kTabFillTypeID, kTabAlignCharID, kTabFillCharID };

constexpr float kDefaultTextSize = 12;

// Far more styles than any document derives from one another; it keeps a hostile chain cheap.
constexpr size_t kMaxStyleChain = 64;

// Stores the bytes of `value` as they lie in memory, so T must be trivially copyable and FindRaw
// must be asked for a type of the same size.
template <typename T>
void AddRaw(TBlockDataTable& table, int32 id, T value)
{
    table.AddBytes(id, std::bit_cast<std::array<uint8, sizeof(T)>>(value));
}

// Changes `value` only if the entry exists and has exactly the size of T. Callers therefore put
// the default into `value` first.
template <typename T>
void FindRaw(const TBlockDataTable& table, int32 id, T& value)
{
    std::array<uint8, sizeof(T)> raw = {};
    if (ByteSpan bytes; table.FindBytes(id, bytes) && bytes.size() == raw.size()) {
        std::copy(bytes.begin(), bytes.end(), raw.begin());
        value = std::bit_cast<T>(raw);
    }
}

// The bold and italic bits that the name of a font style stands for.
int32 FaceOfStyleName(std::string_view name)
{
    // The match is by substring and case-sensitive: "Bold Italic" gives 0x02 | 0x04 = 0x06, and a
    // name with neither word gives 0.
    const auto has = [&](std::string_view word) { return name.find(word) != std::string_view::npos; };
    return (has("Bold") ? kBoldFace : 0) | (has("Italic") ? kItalicFace : 0);
}

// A family name in the property beats a font id, which is resolved through the installed fonts. If
// neither leads to a font, the family and style passed in stay as they were.
void NameFont(const TTransProperty& font, std::string& family, std::string& style)
{
    std::string_view text;
    int32 id = 0;
    if (font.FindString(kNameID, text))
        family = text;
    else if (BFont installed; font.FindInt32(kFontID, id) && installed.SetFamilyAndStyle(id) == B_OK)
        installed.GetFamilyAndStyle(&family, &style);
    // Comes last so that an explicit style name also replaces the one that came with a font id.
    if (font.FindString(kFontStyleID, text))
        style = text;
}

// Picks the family's style name that fits the bold and italic bits of `face`. Other bits, such as
// underline, have no part in it, and if the family has no fitting style the name stays as it was.
void NameFace(int32 face, const std::string& family, std::string& style)
{
    const int32 wanted = face & (kBoldFace | kItalicFace);
    if (face & kPlainFace) {
        style.clear();
    } else if (wanted != 0) {
        std::string name;
        for (int32 i = 0; get_font_style(family, i, &name) == B_OK; i++) {
            // The bits must match exactly: for bold alone (0x02) a style "Bold Italic" (0x06) is
            // passed over.
            if (FaceOfStyleName(name) == wanted) {
                style = name;
                break;
            }
        }
    }
}

// Adds what one face property says to the face that the ones before it gave.
void FoldFace(const TTransProperty& property, int32& face, int32& mask)
{
    int32 bits = 0;
    // A property without the on entry turns its bits on; one without bits says nothing and is
    // ignored.
    int32 on = 1;
    if (!property.FindInt32(kFaceBitsID, bits))
        return;
    property.FindInt32(kFaceOnID, on);
    // Bits that are turned off count as mentioned too, so a caller can tell "set to off" from "not
    // specified".
    mask |= bits;
    // Plain is a bit of its own that stands for an otherwise empty face, so it goes when the first
    // bit comes and returns when the last one leaves. From plain (0x01), bold on gives 0x02,
    // italic on 0x06, bold off 0x04, and italic off 0x01 again.
    if (on != 0)
        face = face == kPlainFace ? bits : face | bits;
    else
        face = (face & ~bits) != 0 ? face & ~bits : kPlainFace;
}

uchar FirstByteOf(const TTransProperty& tab, int32 id)
{
    // ReverseFlattenUTF8 packs the first byte lowest, so the narrowing cast yields just that one.
    // A missing entry gives 0.
    int32 packed = 0;
    tab.FindInt32(id, packed);
    return uchar(packed);
}

}  // namespace

// Copies the properties by value, out of the pool if `other` is in a sheet, so the copy depends on
// no sheet. Pool indexes that name nothing are dropped, and the sheet, the index and the written
// mark start afresh.
TTranslatorStyle::TTranslatorStyle(const TTranslatorStyle& other) : fAttributes(other.fAttributes)
{
    fProperties.reserve(other.CountProperties());
    for (int32 i = 0; i < other.CountProperties(); i++) {
        if (const TTransProperty* property = other.GetProperty(i))
            fProperties.push_back(*property);
    }
    IndexProperties();
}

void TTranslatorStyle::SetStyleSheet(TTranslatorStylesTable* sheet, int32 index)
{
    if (!sheet || fSheet)
        return;
    // Must be set before the loop below, since AddProperty chooses between the pool and the
    // style's own list by it. From here on CountProperties counts pool indexes, including those
    // that Read collected while there was no sheet; they come before the properties moved now.
    fSheet = sheet;
    fIndex = index;
    // The old positions refer to the free-standing list, which no longer counts.
    fLookup.reset();
    for (TTransProperty& property : std::exchange(fProperties, {}))
        AddProperty(std::move(property));
}

// Works incrementally: it resumes at the first position not yet looked at, so adding properties
// one by one does not walk the list again each time. The sixteenth property builds a lookup over
// positions 0 to 15, and the seventeenth adds only position 16.
void TTranslatorStyle::IndexProperties()
{
    const int32 count = CountProperties();
    if (count < kLookupSize) {
        fLookup.reset();
        return;
    }
    // Start over if there is no lookup yet, if the list became shorter, or if an index that named
    // nothing before may now name something because the pool has a different size.
    if (!fLookup || fLookup->count > count || (fLookup->hasGaps && fLookup->poolSize != PoolSize()))
        fLookup = std::make_unique<Lookup>();

    Lookup& lookup = *fLookup;
    lookup.poolSize = PoolSize();
    for (; lookup.count < count; lookup.count++) {
        const TTransProperty* property = GetProperty(lookup.count);
        if (!property) {
            // The gap still counts as looked at. Otherwise the count would never reach that of the
            // style and CurrentLookup would refuse the lookup for good.
            lookup.hasGaps = true;
            continue;
        }
        lookup.positions[property->Kind()].push_back(lookup.count);
        // try_emplace keeps the position already there, so the first colour of a border wins, as
        // it does in the walk in GetBorderColor.
        if (int32 border = 0;
            property->Kind() == kBorderColorProperty && property->FindInt32(kIndexID, border))
            lookup.borders.try_emplace(border, lookup.count);
        if (property->Kind() == kTextFaceProperty) {
            lookup.hasFace = true;
            // Folding goes on from the face reached so far, which is right only because positions
            // are visited once and in order.
            FoldFace(*property, lookup.face, lookup.faceMask);
        }
    }
}

std::span<const int32> TTranslatorStyle::Lookup::Of(uint32 kind) const
{
    const auto found = positions.find(kind);
    return found != positions.end() ? std::span<const int32>(found->second) : std::span<const int32>();
}

// Checks for staleness rather than relying on every change having called IndexProperties. Growth
// of the pool matters only to a lookup with gaps, since pooled properties keep their index. On
// null the callers walk the list instead.
const TTranslatorStyle::Lookup* TTranslatorStyle::CurrentLookup() const
{
    const bool isCurrent = fLookup && fLookup->count == CountProperties()
                           && (!fLookup->hasGaps || fLookup->poolSize == PoolSize());
    return isCurrent ? fLookup.get() : nullptr;
}

// A constant 0 does for a free-standing style, whose list cannot have gaps.
int32 TTranslatorStyle::PoolSize() const
{
    return fSheet ? fSheet->CountPoolProperties() : 0;
}

const TTransProperty* TTranslatorStyle::GetProperty(int32 index) const
{
    if (index < 0 || index >= CountProperties())
        return nullptr;
    return fSheet ? fSheet->IndexToProperty(fPoolIndexes[index]) : &fProperties[index];
}

// Positions are stored in ascending order, so the front one is the property that the walk below
// would meet first.
const TTransProperty* TTranslatorStyle::FindProperty(uint32 kind) const
{
    if (const Lookup* lookup = CurrentLookup()) {
        const std::span<const int32> positions = lookup->Of(kind);
        return positions.empty() ? nullptr : GetProperty(positions.front());
    }
    for (int32 i = 0; i < CountProperties(); i++) {
        const TTransProperty* property = GetProperty(i);
        if (property && property->Kind() == kind)
            return property;
    }
    return nullptr;
}

void TTranslatorStyle::AddProperty(TTransProperty property)
{
    if (fSheet)
        fPoolIndexes.push_back(fSheet->AddProperty(std::move(property)));
    else
        fProperties.push_back(std::move(property));
    // Needed after each addition, or the count of the lookup would lag behind and the getters
    // would fall back to walking.
    IndexProperties();
}

void TTranslatorStyle::RemoveProperties(uint32 kind)
{
    std::erase_if(fProperties, [&](const TTransProperty& property) { return property.Kind() == kind; });
    // Removal shifts the positions of later properties and may change the folded face, so nothing
    // of the lookup can be kept.
    fLookup.reset();
    IndexProperties();
}

// Removes only the name. An apply index, if there is one, stays, and GetApplyStyleName then
// answers from it.
void TTranslatorStyle::RemoveApplyStyleName()
{
    fAttributes.RemoveBlocks(kApplyNameID);
}

void TTranslatorStyle::SetStyleType(StyleType type)
{
    fAttributes.AddInt32(kKindID, type);
}

void TTranslatorStyle::SetStyleName(std::string_view name)
{
    fAttributes.AddString(kNameID, name);
}

void TTranslatorStyle::SetBaseStyleName(std::string_view name)
{
    fAttributes.AddString(kBaseNameID, name);
}

void TTranslatorStyle::SetApplyStyleName(std::string_view name)
{
    fAttributes.AddString(kApplyNameID, name);
}

bool TTranslatorStyle::GetStyleType(StyleType& type) const
{
    return fAttributes.FindInt32(kKindID, type);
}

bool TTranslatorStyle::GetStyleName(std::string_view& name) const
{
    return fAttributes.FindString(kNameID, name) && !name.empty();
}

bool TTranslatorStyle::HasStyleName() const
{
    std::string_view name;
    return GetStyleName(name);
}

bool TTranslatorStyle::GetBaseStyleIndex(int32& index) const
{
    return fAttributes.FindInt32(kBaseIndexID, index);
}

bool TTranslatorStyle::GetApplyStyleIndex(int32& index) const
{
    return fAttributes.FindInt32(kApplyIndexID, index);
}

bool TTranslatorStyle::GetBaseStyleName(std::string_view& name) const
{
    return GetLinkedStyleName(kBaseNameID, kBaseIndexID, name);
}

bool TTranslatorStyle::GetApplyStyleName(std::string_view& name) const
{
    return GetLinkedStyleName(kApplyNameID, kApplyIndexID, name);
}

// Links by index mean something only within a sheet, so a free-standing style has none, even if
// the attribute is there.
const TTranslatorStyle* TTranslatorStyle::LinkedStyle(int32 indexID) const
{
    int32 index = 0;
    return fSheet && fAttributes.FindInt32(indexID, index) ? (*fSheet)[index] : nullptr;
}

bool TTranslatorStyle::GetLinkedStyleName(int32 nameID, int32 indexID, std::string_view& name) const
{
    if (fAttributes.FindString(nameID, name))
        return true;
    // Goes one step only: it asks the linked style for its own name, not for the links of that
    // style.
    const TTranslatorStyle* linked = LinkedStyle(indexID);
    return linked && linked->GetStyleName(name);
}

void TTranslatorStyle::SetTextFont(int32 fontID)
{
    TTransProperty font(kTextFontProperty);
    font.AddInt32(kFontID, fontID);
    AddProperty(std::move(font));
}

void TTranslatorStyle::SetTextFont(std::string_view family, std::string_view style)
{
    const int32 face = FaceOfStyleName(style);
    TTransProperty font(kTextFontProperty);
    font.AddString(kNameID, family);
    font.AddString(kFontStyleID, style);
    AddProperty(std::move(font));
    // A style of "Bold Italic" thus adds three properties: the font, bold on and italic on. The
    // two bits go in separately, and GetTextFace folds them together again.
    for (const int32 bit : {kBoldFace, kItalicFace}) {
        if (face & bit)
            SetTextFace(bit, true);
    }
}

// The apply style wins if it has a font of its own; otherwise the base style is preferred.
const TTranslatorStyle* TTranslatorStyle::InheritsFontFrom() const
{
    // Null ends the chain that GetTextFont follows, so a style with its own font inherits from
    // nobody.
    if (FindProperty(kTextFontProperty))
        return nullptr;
    const TTranslatorStyle* apply = LinkedStyle(kApplyIndexID);
    const TTranslatorStyle* base = LinkedStyle(kBaseIndexID);
    // Apply is taken if it has its own font or if there is no base. If neither has a font, base is
    // taken and the search goes on from there. Without either link the result is null.
    return !base || (apply && apply->FindProperty(kTextFontProperty)) ? apply : base;
}

bool TTranslatorStyle::GetTextFont(std::string& family, std::string& style) const
{
    std::vector<const TTranslatorStyle*> chain = {this};
    // Collects the styles from this one to the one that supplies the font. Links come from data
    // and may form a loop, so a style met before ends the chain, as does the length limit. Two
    // styles that name each other as base give a chain of two.
    while (const TTranslatorStyle* next = chain.back()->InheritsFontFrom()) {
        if (chain.size() == kMaxStyleChain || std::find(chain.begin(), chain.end(), next) != chain.end())
            break;
        chain.push_back(next);
    }

    // Fills in the fallback first, since the last style of the chain may have no font, or one that
    // NameFont cannot resolve.
    be_plain_font->GetFamilyAndStyle(&family, &style);
    const TTransProperty* font = chain.back()->FindProperty(kTextFontProperty);
    if (font)
        NameFont(*font, family, style);
    // Runs from the far end back to this style, so that the nearest face has the last word on the
    // style name. The faces are not merged between styles: each is folded within its own style and
    // then chooses a name. The unsigned index is tested before it is decremented, so the loop ends
    // after 0.
    for (size_t i = chain.size(); i-- > 0;) {
        if (int32 face = 0, mask = 0; chain[i]->GetTextFace(face, mask))
            NameFace(face, family, style);
    }
    // A chain of one can also mean that there was no link to follow, so its length alone does not
    // prove that the style has a font.
    return font && chain.size() == 1;
}

// The result tells only whether the style has a font of its own. The size falls back to 12 without
// any sign of it, and `font` is set up in either case.
bool TTranslatorStyle::GetFont(BFont& font) const
{
    float size = 0;
    GetTextSize(size);
    font.SetSize(size);

    std::string family;
    std::string style;
    const bool found = GetTextFont(family, style);
    font.SetFamilyAndStyle(family, style);
    return found;
}

void TTranslatorStyle::SetTextSize(float size)
{
    AddFloatProperty(kTextSizeProperty, size);
}

bool TTranslatorStyle::GetTextSize(float& size) const
{
    size = kDefaultTextSize;
    return GetFloatProperty(kTextSizeProperty, size);
}

// Appends rather than replaces, which works here because GetTextFace folds the properties in
// order: bold on and later bold off ends without bold.
void TTranslatorStyle::SetTextFace(int32 bits, bool on)
{
    TTransProperty face(kTextFaceProperty);
    face.AddInt32(kFaceBitsID, bits);
    face.AddInt32(kFaceOnID, on);
    AddProperty(std::move(face));
}

bool TTranslatorStyle::GetTextFace(int32& face, int32& mask) const
{
    // The fields start out as plain and 0, so a style without faces gives the same defaults here
    // as the walk below.
    if (const Lookup* lookup = CurrentLookup()) {
        face = lookup->face;
        mask = lookup->faceMask;
        return lookup->hasFace;
    }
    face = kPlainFace;
    mask = 0;
    bool found = false;
    for (int32 i = 0; i < CountProperties(); i++) {
        const TTransProperty* property = GetProperty(i);
        if (property && property->Kind() == kTextFaceProperty) {
            found = true;
            FoldFace(*property, face, mask);
        }
    }
    return found;
}

void TTranslatorStyle::SetTextAlignment(int32 alignment, bool horizontal)
{
    AddInt16Property(horizontal ? kHorizontalAlignmentProperty : kVerticalAlignmentProperty, alignment);
}

bool TTranslatorStyle::GetTextAlignment(int32& alignment, bool horizontal) const
{
    const TTransProperty* property =
        FindProperty(horizontal ? kHorizontalAlignmentProperty : kVerticalAlignmentProperty);
    int16 value = 0;
    // A property without a value entry counts as not found here, and `alignment` becomes 0.
    const bool found = property && property->FindInt16(kValueID, value);
    alignment = value;
    return found;
}

void TTranslatorStyle::SetTextColor(rgb_color high, rgb_color low, pattern fill)
{
    AddColor(kTextColorProperty, high, low, fill);
}

void TTranslatorStyle::SetFillColor(rgb_color high, rgb_color low, pattern fill)
{
    AddColor(kFillColorProperty, high, low, fill);
}

void TTranslatorStyle::SetPenColor(rgb_color high, rgb_color low, pattern fill)
{
    AddColor(kPenColorProperty, high, low, fill);
}

void TTranslatorStyle::SetBorderColor(int32 border, rgb_color high, rgb_color low, pattern fill)
{
    TTransProperty color(kBorderColorProperty);
    // All borders share one kind of property, and this entry tells them apart.
    color.AddInt32(kIndexID, border);
    AddColorToProp(color, high, low, fill);
    AddProperty(std::move(color));
}

bool TTranslatorStyle::GetTextColor(rgb_color& high, rgb_color& low, pattern& fill) const
{
    return GetColor(kTextColorProperty, high, low, fill);
}

bool TTranslatorStyle::GetFillColor(rgb_color& high, rgb_color& low, pattern& fill) const
{
    return GetColor(kFillColorProperty, high, low, fill);
}

bool TTranslatorStyle::GetPenColor(rgb_color& high, rgb_color& low, pattern& fill) const
{
    return GetColor(kPenColorProperty, high, low, fill);
}

// FindProperty cannot serve here, as it would stop at the first border colour whatever border it
// belongs to. Both paths return true once the border has a property, and GetColorFromProp fills in
// the defaults for whatever that property lacks.
bool TTranslatorStyle::GetBorderColor(int32 border, rgb_color& high, rgb_color& low, pattern& fill) const
{
    if (const Lookup* lookup = CurrentLookup()) {
        const auto found = lookup->borders.find(border);
        GetColorFromProp(found != lookup->borders.end() ? GetProperty(found->second) : nullptr, high, low,
                         fill);
        return found != lookup->borders.end();
    }
    for (int32 i = 0; i < CountProperties(); i++) {
        const TTransProperty* property = GetProperty(i);
        int32 index = 0;
        if (property && property->Kind() == kBorderColorProperty && property->FindInt32(kIndexID, index)
            && index == border) {
            GetColorFromProp(property, high, low, fill);
            return true;
        }
    }
    // Passing null sets the three defaults and returns false.
    return GetColorFromProp(nullptr, high, low, fill);
}

void TTranslatorStyle::AddColor(uint32 kind, rgb_color high, rgb_color low, pattern fill)
{
    TTransProperty color(kind);
    AddColorToProp(color, high, low, fill);
    AddProperty(std::move(color));
}

bool TTranslatorStyle::GetColor(uint32 kind, rgb_color& high, rgb_color& low, pattern& fill) const
{
    return GetColorFromProp(FindProperty(kind), high, low, fill);
}

// Writes only what differs from the defaults of GetColorFromProp, so the two must agree on them.
// `low` is dropped for a solid fill, which does not use it.
void TTranslatorStyle::AddColorToProp(TTransProperty& property, rgb_color high, rgb_color low, pattern fill)
{
    TBlockDataTable value;
    if (high != kOpaqueBlack)
        AddRaw(value, kHighColorID, high);
    if (fill != B_SOLID_HIGH) {
        AddRaw(value, kPatternID, fill);
        if (low != kOpaqueWhite)
            AddRaw(value, kLowColorID, low);
    }
    // Added even when empty. Solid black leaves no entries at all, and the bare chunk is what lets
    // GetColorFromProp tell "set to black" from "not set".
    property.AddChunk(kValueID, std::move(value));
}

bool TTranslatorStyle::GetColorFromProp(const TTransProperty* property, rgb_color& high, rgb_color& low,
                                        pattern& fill)
{
    high = kOpaqueBlack;
    low = kOpaqueWhite;
    fill = B_SOLID_HIGH;
    const TBlockDataTable* value = property ? property->FindChunk(kValueID) : nullptr;
    if (!value)
        return false;

    // An entry that is absent, or of the wrong size, leaves the default from above in place.
    FindRaw(*value, kHighColorID, high);
    FindRaw(*value, kLowColorID, low);
    FindRaw(*value, kPatternID, fill);
    // The stream holds no `low` for a solid fill. Red set with a white `low` therefore reads back
    // as red and red.
    if (fill == B_SOLID_HIGH)
        low = high;
    return true;
}

void TTranslatorStyle::SetDashPen(float first, float second, const char* name)
{
    TTransProperty pen(kPenProperty);
    // The kind entry marks the pen as dashed, and the two lengths have ids of their own beside it.
    pen.AddInt32(kKindID, kDashPen);
    if (name)
        pen.AddString(kNameID, name);
    pen.AddFloat(kFirstDashID, first);
    pen.AddFloat(kSecondDashID, second);
    AddProperty(std::move(pen));
}

void TTranslatorStyle::SetNumberFormat(std::string_view format)
{
    TTransProperty property(kNumberFormatProperty);
    property.AddString(kValueID, format);
    AddProperty(std::move(property));
}

bool TTranslatorStyle::GetNumberFormat(std::string_view& format) const
{
    // The view points at a string literal here, so the default outlives the style. A format that
    // is found instead points into the property.
    format = "General";
    const TTransProperty* property = FindProperty(kNumberFormatProperty);
    if (property)
        property->FindString(kValueID, format);
    return property != nullptr;
}

void TTranslatorStyle::SetFirstLineIndent(float indent)
{
    AddFloatProperty(kFirstLineIndentProperty, indent);
}

void TTranslatorStyle::SetLeftIndent(float indent)
{
    AddFloatProperty(kLeftIndentProperty, indent);
}

void TTranslatorStyle::SetRightIndent(float indent)
{
    AddFloatProperty(kRightIndentProperty, indent);
}

bool TTranslatorStyle::GetFirstLineIndent(float& indent) const
{
    return GetFloatProperty(kFirstLineIndentProperty, indent);
}

bool TTranslatorStyle::GetLeftIndent(float& indent) const
{
    return GetFloatProperty(kLeftIndentProperty, indent);
}

bool TTranslatorStyle::GetRightIndent(float& indent) const
{
    return GetFloatProperty(kRightIndentProperty, indent);
}

void TTranslatorStyle::SetLineSpacing(float value, bool flag)
{
    AddParagraphSpacing(kLineSpacingProperty, value, flag);
}

void TTranslatorStyle::SetSpaceBefore(float value, bool flag)
{
    AddParagraphSpacing(kSpaceBeforeProperty, value, flag);
}

void TTranslatorStyle::SetSpaceAfter(float value, bool flag)
{
    AddParagraphSpacing(kSpaceAfterProperty, value, flag);
}

bool TTranslatorStyle::GetLineSpacing(float& value, bool& flag) const
{
    return GetParagraphSpacing(kLineSpacingProperty, value, flag);
}

bool TTranslatorStyle::GetSpaceBefore(float& value, bool& flag) const
{
    return GetParagraphSpacing(kSpaceBeforeProperty, value, flag);
}

bool TTranslatorStyle::GetSpaceAfter(float& value, bool& flag) const
{
    return GetParagraphSpacing(kSpaceAfterProperty, value, flag);
}

void TTranslatorStyle::AddParagraphSpacing(uint32 kind, float value, bool flag)
{
    TTransProperty spacing(kind);
    spacing.AddFloat(kSpacingValueID, value);
    spacing.AddBool(kSpacingFlagID, flag);
    AddProperty(std::move(spacing));
}

bool TTranslatorStyle::GetParagraphSpacing(uint32 kind, float& value, bool& flag) const
{
    // Both defaults are set before the search, so a property that holds only one of the two
    // entries leaves the other at its default.
    value = 1;
    flag = true;
    const TTransProperty* spacing = FindProperty(kind);
    if (spacing) {
        spacing->FindFloat(kSpacingValueID, value);
        spacing->FindBool(kSpacingFlagID, flag);
    }
    return spacing != nullptr;
}

void TTranslatorStyle::SetParagraphAlignment(int32 alignment)
{
    AddInt16Property(kParagraphAlignmentProperty, alignment);
}

// Unlike GetTextAlignment, leaves `alignment` alone when there is no value, and returns true for a
// property even if it has no value entry.
bool TTranslatorStyle::GetParagraphAlignment(int32& alignment) const
{
    const TTransProperty* property = FindProperty(kParagraphAlignmentProperty);
    if (int16 value = 0; property && property->FindInt16(kValueID, value))
        alignment = value;
    return property != nullptr;
}

void TTranslatorStyle::SetParagraphLabel(int32 label)
{
    TTransProperty property(kParagraphLabelProperty);
    property.AddInt32(kValueID, label);
    AddProperty(std::move(property));
}

void TTranslatorStyle::SetTab(float position, int32 tabType, int32 fillType, std::string_view alignChar,
                              std::string_view fillChar)
{
    TTransProperty tab(kTabProperty);
    tab.AddFloat(kTabPositionID, position);
    tab.AddInt32(kTabTypeID, tabType);
    tab.AddInt32(kTabFillTypeID, fillType);
    // An empty character gets no entry, which GetTab later reports as 0.
    if (!alignChar.empty())
        tab.AddInt32(kTabAlignCharID, ReverseFlattenUTF8(alignChar));
    if (!fillChar.empty())
        tab.AddInt32(kTabFillCharID, ReverseFlattenUTF8(fillChar));
    AddProperty(std::move(tab));
}

int32 TTranslatorStyle::CountTabs() const
{
    if (const Lookup* lookup = CurrentLookup())
        return int32(lookup->Of(kTabProperty).size());
    int32 count = 0;
    for (int32 i = 0; i < CountProperties(); i++) {
        const TTransProperty* property = GetProperty(i);
        // Adds 1 for a tab and 0 otherwise; an index that names nothing in the pool counts as no
        // tab.
        count += property && property->Kind() == kTabProperty;
    }
    return count;
}

// `index` counts tabs, not properties. An entry missing from the tab leaves its argument
// unchanged, except the two characters, which become 0.
bool TTranslatorStyle::GetTab(int32 index, float& position, int32& tabType, int32& fillType, uchar* alignChar,
                              uchar* fillChar) const
{
    const TTransProperty* tab = nullptr;
    if (const Lookup* lookup = CurrentLookup()) {
        const std::span<const int32> tabs = lookup->Of(kTabProperty);
        if (index >= 0 && size_t(index) < tabs.size())
            tab = GetProperty(tabs[index]);
    } else {
        int32 seen = 0;
        for (int32 i = 0; i < CountProperties() && !tab; i++) {
            const TTransProperty* property = GetProperty(i);
            // The short circuit makes `seen` advance only on tabs. In a list of size, tab, font,
            // tab, index 1 passes over the tab at position 1 and takes the one at position 3. A
            // negative index matches nothing, since `seen` starts at 0.
            if (property && property->Kind() == kTabProperty && seen++ == index)
                tab = property;
        }
    }
    if (!tab)
        return false;

    tab->FindFloat(kTabPositionID, position);
    tab->FindInt32(kTabTypeID, tabType);
    tab->FindInt32(kTabFillTypeID, fillType);
    if (alignChar)
        *alignChar = FirstByteOf(*tab, kTabAlignCharID);
    if (fillChar)
        *fillChar = FirstByteOf(*tab, kTabFillCharID);
    return true;
}

int32 TTranslatorStyle::ReverseFlattenUTF8(std::string_view text)
{
    // Bytes that the character does not fill stay 0. For the UTF-8 sequence C3 A9 the result is
    // 0x0000A9C3, on any host, because LoadLE fixes the byte order.
    uint8 bytes[sizeof(int32)] = {};
    if (!text.empty())
        std::copy_n(text.begin(), std::min<size_t>(text.size(), CHAR_BYTES_UTF8(text.front())), bytes);
    return LoadLE<int32>(bytes);
}

void TTranslatorStyle::SetCellWrap(bool wrap)
{
    AddBoolProperty(kCellWrapProperty, wrap);
}

void TTranslatorStyle::SetCellLock(bool lock)
{
    AddBoolProperty(kCellLockProperty, lock);
}

bool TTranslatorStyle::GetCellWrap(bool& wrap) const
{
    return GetBoolProperty(kCellWrapProperty, wrap);
}

bool TTranslatorStyle::GetCellLock(bool& lock) const
{
    return GetBoolProperty(kCellLockProperty, lock);
}

void TTranslatorStyle::AddFloatProperty(uint32 kind, float value)
{
    TTransProperty property(kind);
    property.AddFloat(kValueID, value);
    AddProperty(std::move(property));
}

// Writes `value` only if the entry is there, so a caller that promises a default sets it first, as
// GetTextSize does. The indents promise none and leave the argument alone. True means that the
// property exists.
bool TTranslatorStyle::GetFloatProperty(uint32 kind, float& value) const
{
    const TTransProperty* property = FindProperty(kind);
    if (property)
        property->FindFloat(kValueID, value);
    return property != nullptr;
}

void TTranslatorStyle::AddInt16Property(uint32 kind, int32 value)
{
    TTransProperty property(kind);
    // The stream entry has 16 bits, so only values from -32768 to 32767 come back unchanged.
    property.AddInt16(kValueID, int16(value));
    AddProperty(std::move(property));
}

void TTranslatorStyle::AddBoolProperty(uint32 kind, bool value)
{
    TTransProperty property(kind);
    property.AddBool(kValueID, value);
    AddProperty(std::move(property));
}

bool TTranslatorStyle::GetBoolProperty(uint32 kind, bool& value) const
{
    // Gives GetCellWrap and GetCellLock their default in one place.
    value = false;
    const TTransProperty* property = FindProperty(kind);
    if (property)
        property->FindBool(kValueID, value);
    return property != nullptr;
}

status_t TTranslatorStyle::Write(TBlockStreamWriter& writer) const
{
    // The full style went out on the first write in the sheet, so the index is enough to refer to
    // it.
    if (fSheet && fWritten)
        return writer.WriteInt32(kStyleIndexID, fIndex);

    // Only a write in a sheet counts: one made while free-standing must not turn the sheet's entry into an
    // index.
    fWritten = fSheet != nullptr;
    writer.BeginChunk(kStyleID);
    fAttributes.Write(writer);
    WriteProperties(writer);
    return writer.EndChunk(kStyleID);
}

// A free-standing style writes out its properties, while one in a sheet writes pool indexes, which
// can be read only together with that sheet's pool.
status_t TTranslatorStyle::WriteProperties(TBlockStreamWriter& writer) const
{
    if (!fSheet)
        return WritePropertyList(writer, fProperties);

    writer.BeginChunk(kPoolIndexesID);
    writer.WriteInt32(kCountID, int32(fPoolIndexes.size()));
    for (const int32 index : fPoolIndexes)
        writer.WriteInt32(kIndexID, index);
    return writer.EndChunk(kPoolIndexesID);
}

// Appends to what the style already holds. Blocks other than the two property chunks go into
// fAttributes, including any this code has no name for.
status_t TTranslatorStyle::Read(TBlockStreamReader& reader)
{
    if (!reader.AtChunkBegin())
        return reader.Fail();
    reader.ForEachBlock([&](int32 id) {
        if (id == kPoolIndexesID || id == kPropertiesID)
            ReadProperties(reader);
        else
            fAttributes.AddBlockFromStream(reader);
    });
    return reader.Error();
}

// The id of the chunk decides which list is filled, whether or not there is a sheet.
// CountProperties looks at only one of them, so pool indexes read by a free-standing style take
// effect once SetStyleSheet is called.
status_t TTranslatorStyle::ReadProperties(TBlockStreamReader& reader)
{
    if (reader.BlockID() == kPropertiesID) {
        ReadPropertyList(reader, fProperties);
    } else {
        reader.ForEachBlock([&](int32 id) {
            // The count block has another id and is skipped. Indexes are kept without a check
            // against the pool, which is why users of GetProperty must expect null.
            if (int32 index = 0; id == kIndexID && reader.ReadInt32(&index) == B_OK)
                fPoolIndexes.push_back(index);
        });
    }
    // The lists were filled without AddProperty, so the lookup has to catch up here, even after a
    // read that broke off midway.
    IndexProperties();
    return reader.Error();
}
