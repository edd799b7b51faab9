#pragma once

#include "kit/doc/TranslatorPart_WP.h"
#include "platform/interface/Geometry.h"

#include <memory>
#include <optional>
#include <vector>

// A width or a height in a table, absolute or as a percentage. A value of 0 means that it is not set.
struct TTableSize {
    int32 value = 0;
    bool isPercent = false;

    bool operator==(const TTableSize&) const = default;
};

// One cell of a table: a value that is filled and then moved into its row.
class TTableCell {
public:
    TTranslatorPart_WP* Text() const { return fText.get(); }
    void SetText(std::unique_ptr<TTranslatorPart_WP> text) { fText = std::move(text); }

    int32 RowSpan() const { return fRowSpan; }
    void SetRowSpan(int32 rows) { fRowSpan = rows; }
    int32 ColumnSpan() const { return fColumnSpan; }
    void SetColumnSpan(int32 columns) { fColumnSpan = columns; }

    TTableSize Width() const { return fWidth; }
    void SetWidth(int32 width, bool isPercent) { fWidth = {width, isPercent}; }
    TTableSize Height() const { return fHeight; }
    void SetHeight(int32 height, bool isPercent) { fHeight = {height, isPercent}; }

    // The style is kept as given, not registered.
    const TTranslatorStyle* CellStylePtr() const { return fStyle.Get(); }
    void SetCellStylePtr(TStyleRef style) { fStyle = std::move(style); }

    std::optional<BPoint> GetCellPosition() const { return fPosition; }
    void SetCellPosition(BPoint position) { fPosition = position; }

    status_t Write(TBlockStreamWriter& writer, int32 chunkID) const;

    // Reads the chunk that the reader's current block begins. Content other than text is dropped.
    status_t Read(TBlockStreamReader& reader, TTranslatorDoc& doc);

private:
    void ReadLayoutBlock(TBlockStreamReader& reader, int32 id);

    std::unique_ptr<TTranslatorPart_WP> fText;
    int32 fRowSpan = 1;
    int32 fColumnSpan = 1;
    TTableSize fWidth;
    TTableSize fHeight;
    std::optional<BPoint> fPosition;
    TStyleRef fStyle;
};

// One row of a table: a value that is filled and then moved into its table.
class TTableRow {
public:
    // The pointer lasts until the next cell is added.
    int32 Cells() const { return int32(fCells.size()); }
    const TTableCell* CellPtr(int32 index) const;
    void AddCell(TTableCell cell) { fCells.push_back(std::move(cell)); }

    // The sum of the cells' column spans, held to the range of the type.
    int32 Columns() const;

    status_t Write(TBlockStreamWriter& writer, int32 chunkID) const;

    // Reads the chunk that the reader's current block begins.
    status_t Read(TBlockStreamReader& reader, TTranslatorDoc& doc);

private:
    std::vector<TTableCell> fCells;
};

// A table. In a text it is the content of a frame.
class TTranslatorPart_Table final : public TTranslatorPart {
public:
    // Whose rules of layout the table follows. Other codes are carried as they are.
    static constexpr uint32 kHTMLTable = 'HTML';
    static constexpr uint32 kWordTable = 'MSWD';

    using TTranslatorPart::TTranslatorPart;

    uint32 PartKind() const override { return kTableKind; }

    // The pointer lasts until the next row is added.
    int32 Rows() const { return int32(fRows.size()); }
    const TTableRow* RowPtr(int32 index) const;
    void AddRow(TTableRow row) { fRows.push_back(std::move(row)); }

    // The columns of the widest row.
    int32 Columns() const;

    TTableSize Width() const { return fWidth; }
    void SetWidth(int32 width, bool isPercent) { fWidth = {width, isPercent}; }
    int32 Height() const { return fHeight; }
    void SetHeight(int32 height) { fHeight = height; }

    int32 Border() const { return fBorder; }
    void SetBorder(int32 border) { fBorder = border; }
    int32 CellPadding() const { return fCellPadding; }
    void SetCellPadding(int32 padding) { fCellPadding = padding; }
    int32 CellSpacing() const { return fCellSpacing; }
    void SetCellSpacing(int32 spacing) { fCellSpacing = spacing; }

    uint32 TableKind() const { return fTableKind; }
    void SetTableKind(uint32 kind) { fTableKind = kind; }

    // The style is kept as given, not registered.
    const TTranslatorStyle* TableStylePtr() const { return fStyle.Get(); }
    void SetTableStylePtr(TStyleRef style) { fStyle = std::move(style); }

private:
    void WriteData(TBlockStreamWriter& writer) const override;
    void ReadBlock(TBlockStreamReader& reader, int32 id) override;

    std::vector<TTableRow> fRows;
    TTableSize fWidth;
    int32 fHeight = 0;
    int32 fBorder = 0;
    int32 fCellPadding = 1;
    int32 fCellSpacing = 2;
    uint32 fTableKind = kHTMLTable;
    TStyleRef fStyle;
};
