/*
 * Links a directory entry to its neighbours and traces it.
 */
#include "compound/OLEEntry.h"

#include "platform/support/Diagnostics.h"

void TOLEEntry::SetDirInfo(int32 prev, int32 next, int32 child)
{
    fPrev = prev;
    fNext = next;
    fChild = child;
}

void TOLEEntry::DumpEntry() const
{
    TRACE("Name: %s\n", fName.c_str());
    TRACE("   Type: %d ", fType);
    TRACE("Size: %#6.4hx ", uint16(fDataSize));
    TRACE("Prev: %d  Next: %d  Dir: %d\n", fPrev, fNext, fChild);
    if (fType == kStorageEntry)
        return;
    // The root's data is the mini stream itself, which lies in sectors whatever its size.
    TRACE(fType != kRootEntry && fDataSize < kMiniStreamCutoff ? "   Small Blocks:" : "   Big Blocks:");
    fBlocks.DumpValues();
}
