/*
 * Passes a style to and from a stream, telling a whole style from an index by the block's id.
 */
#include "kit/style/StyleRef.h"

#include "kit/stream/BlockIDs.h"
#include "kit/stream/BlockStreamReader.h"
#include "kit/stream/BlockStreamWriter.h"
#include "kit/style/TranslatorStylesTable.h"

status_t TStyleRef::Write(TBlockStreamWriter& writer) const
{
    return Get() ? Get()->Write(writer) : writer.Error();
}

status_t TStyleRef::Read(TBlockStreamReader& reader, const TTranslatorStylesTable* sheet)
{
    if (reader.BlockID() == kStyleID) {
        *this = std::make_unique<TTranslatorStyle>();
        // The assignment above put the new style in fOwned, where it stays even if this fails.
        return fOwned->Read(reader);
    }
    if (int32 index = 0; reader.ReadInt32(&index) == B_OK && sheet)
        *this = (*sheet)[index];
    return reader.Error();
}
