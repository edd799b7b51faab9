#pragma once

#include "platform/support/Errors.h"
#include "word/format/Fib.h"

// One piece of the document's text: a run of character positions stored together.
struct Piece {
    int64 cpStart;
    int64 cpEnd;  // exclusive
    int32 fc;     // byte offset in the "WordDocument" stream
    bool is16;    // UTF-16 units, not bytes
    uint16 prm;   // a modifier for the properties of the whole piece; 0 for none

    size_t UnitSize() const { return is16 ? sizeof(char16_t) : sizeof(char); }
    int64 OffsetOf(int64 cp) const { return fc + (cp - cpStart) * int64(UnitSize()); }
};

// Where the text lies. A file that was saved fast has many pieces, in any order. The table refers to the
// streams that it was loaded from.
class TPieceTable {
public:
    // kUnusableInput if the table is cut short or out of order.
    [[nodiscard]] status_t Load(const Fib& fib, ByteSpan documentStream, ByteSpan tableStream);

    // The piece that holds `cp`, and those after it. Empty if none does.
    std::span<const Piece> PiecesFrom(int64 cp) const;

    // The bytes of some positions of `piece`, unless they lie outside the stream.
    std::optional<ByteSpan> TextOf(const Piece& piece, int64 cpStart, int64 cpEnd) const;

    // The size of the stream that holds the text.
    size_t StreamSize() const { return fText.size(); }

    // The byte or UTF-16 unit at `cp`; 0 where there is none.
    char16_t UnitAt(int64 cp) const;

    // The grpprl that an odd modifier names; empty if the file has no such group.
    ByteSpan GroupOf(uint16 prm) const;

private:
    status_t ReadPieces(ByteCursor& in, const Fib& fib);

    ByteSpan fText;
    std::vector<Piece> fPieces;
    std::vector<ByteSpan> fGroups;
};
