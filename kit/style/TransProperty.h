#pragma once

#include "kit/stream/BlockData.h"

#include <optional>
#include <unordered_map>

// The kinds of property.
constexpr uint32 kTextFontProperty = 'TFon';
constexpr uint32 kTextSizeProperty = 'TSiz';
constexpr uint32 kTextFaceProperty = 'TFac';
constexpr uint32 kHorizontalAlignmentProperty = 'HAln';
constexpr uint32 kVerticalAlignmentProperty = 'VAln';
constexpr uint32 kTextColorProperty = 'TCol';
constexpr uint32 kFillColorProperty = 'FCol';
constexpr uint32 kPenColorProperty = 'PCol';
constexpr uint32 kBorderColorProperty = 'BCol';
constexpr uint32 kNumberFormatProperty = 'SSNm';
constexpr uint32 kPenProperty = 'PEN ';
constexpr uint32 kFirstLineIndentProperty = 'PInd';
constexpr uint32 kLeftIndentProperty = 'PLef';
constexpr uint32 kRightIndentProperty = 'PRig';
constexpr uint32 kLineSpacingProperty = 'LSpa';
constexpr uint32 kSpaceBeforeProperty = 'SpaB';
constexpr uint32 kSpaceAfterProperty = 'SpaA';
constexpr uint32 kParagraphAlignmentProperty = 'PAlg';
constexpr uint32 kParagraphLabelProperty = 'PLab';
constexpr uint32 kTabProperty = 'PTab';
constexpr uint32 kCellWrapProperty = 'ClWp';
constexpr uint32 kCellLockProperty = 'ClLk';

// One piece of formatting: a kind and its values.
class TTransProperty : public TBlockDataTable {
public:
    explicit TTransProperty(uint32 kind) : fKind(kind) {}

    uint32 Kind() const { return fKind; }
    bool operator==(const TTransProperty&) const = default;

private:
    uint32 fKind;
};

// The chunk that lists properties, each a chunk named by its kind. Reading appends.
status_t WritePropertyList(TBlockStreamWriter& writer, const std::vector<TTransProperty>& properties);
status_t ReadPropertyList(TBlockStreamReader& reader, std::vector<TTransProperty>& properties);

// The pool of a style sheet, in which equal properties are stored once. A property keeps its index for the
// pool's life.
class TTransPropertyMgr {
public:
    // The index of the pooled property that equals `property`.
    int32 AddProperty(TTransProperty property);
    int32 CountItems() const { return int32(fProperties.size()); }
    // Null when out of range. Valid until the pool next grows.
    const TTransProperty* operator[](int32 index) const
    {
        return size_t(index) < fProperties.size() ? &fProperties[index] : nullptr;
    }

    status_t Write(TBlockStreamWriter& writer) const;
    // Appends the properties of the chunk that the reader's current block begins, equal ones too, since
    // styles refer to them by position. B_ERROR if the block begins no chunk.
    status_t Read(TBlockStreamReader& reader);

private:
    std::optional<int32> Find(const TTransProperty& property, size_t hash) const;

    std::vector<TTransProperty> fProperties;
    std::unordered_multimap<size_t, int32> fIndexesByHash;
};
