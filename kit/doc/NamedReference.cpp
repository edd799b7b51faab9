/*
 * Stores a name and its description as two string blocks in one chunk, and reads them back in
 * whatever order they come, ignoring blocks with other ids.
 */
#include "kit/doc/NamedReference.h"

#include "kit/doc/ModelSupport.h"

status_t TNamedReference::Write(TBlockStreamWriter& writer) const
{
    writer.BeginChunk(kNamedReferenceID);
    writer.WriteString(kNameID, fName ? fName->c_str() : nullptr);
    writer.WriteString(kTextID, fDescription ? fDescription->c_str() : nullptr);
    return writer.EndChunk(kNamedReferenceID);
}

status_t TNamedReference::Read(TBlockStreamReader& reader)
{
    return reader.ForEachBlock([&](int32 id) {
        switch (id) {
        case kNameID: fName = reader.ReadString(); break;
        case kTextID: fDescription = reader.ReadString(); break;
        }
    });
}
