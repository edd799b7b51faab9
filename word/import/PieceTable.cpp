#include "word/import/PieceTable.h"

#include "kit/shell/Formats.h"

namespace {

constexpr size_t kDescriptorSize = 8;
constexpr int32 kCompressedText = 0x40000000;

// Word 97 marks 8-bit text with a flag in the offset, and stores that offset doubled. Before, a flag of the
// whole file says whether its text is 16-bit.
Piece ReadPiece(ByteCursor& in, int32 cpStart, int32 cpEnd, const Fib& fib)
{
    in.Skip(sizeof(uint16));
    const int32 fc = in.I32();
    if (!IsWord97(fib.nFib))
        return {cpStart, cpEnd, fc, IsExtendedText(fib), in.U16()};
    const bool compressed = fc & kCompressedText;
    return {cpStart, cpEnd, compressed ? (fc & ~kCompressedText) / 2 : fc, !compressed, in.U16()};
}

}  // namespace

status_t TPieceTable::Load(const Fib& fib, ByteSpan documentStream, ByteSpan tableStream)
{
    fText = documentStream;
    const std::optional<ByteSpan> clx = fib.rgfclcb[kClx].In(tableStream);
    if (!clx)
        return kUnusableInput;
    if (clx->empty()) {
        fPieces.push_back({0, fib.TextEnd(), fib.fcMin, IsExtendedText(fib), 0});
        return B_OK;
    }

    ByteCursor in(*clx);
    uint8 part = in.U8();
    for (; part == kClxGroup; part = in.U8())
        fGroups.push_back(in.Bytes(in.U16()));
    return part == kClxPieces ? ReadPieces(in, fib) : kUnusableInput;
}

std::span<const Piece> TPieceTable::PiecesFrom(int64 cp) const
{
    if (cp < 0)
        return {};
    return {std::ranges::upper_bound(fPieces, cp, {}, &Piece::cpEnd), fPieces.end()};
}

std::optional<ByteSpan> TPieceTable::TextOf(const Piece& piece, int64 cpStart, int64 cpEnd) const
{
    if (piece.fc < 0 || piece.OffsetOf(cpEnd) > int64(fText.size()))
        return std::nullopt;
    return fText.subspan(piece.OffsetOf(cpStart), (cpEnd - cpStart) * piece.UnitSize());
}

char16_t TPieceTable::UnitAt(int64 cp) const
{
    const std::span<const Piece> pieces = PiecesFrom(cp);
    if (pieces.empty())
        return 0;
    ByteCursor in(TextOf(pieces.front(), cp, cp + 1).value_or(ByteSpan()));
    return pieces.front().is16 ? in.U16() : in.U8();
}

ByteSpan TPieceTable::GroupOf(uint16 prm) const
{
    const size_t index = prm >> 1;
    return index < fGroups.size() ? fGroups[index] : ByteSpan();
}

status_t TPieceTable::ReadPieces(ByteCursor& in, const Fib& fib)
{
    ByteCursor table(in.Bytes(in.U32()));
    table.Skip(sizeof(int32));  // the first piece starts at 0
    if (table.Failed())
        return kUnusableInput;

    const size_t count = table.Remaining() / (sizeof(int32) + kDescriptorSize);
    ByteCursor ends(table.Bytes(count * sizeof(int32)));
    for (int32 start = 0; !ends.AtEnd();) {
        const int32 end = ends.I32();
        if (end < start)
            return kUnusableInput;
        const Piece piece = ReadPiece(table, start, end, fib);
        if (end > start)
            fPieces.push_back(piece);
        start = end;
    }
    return B_OK;
}
