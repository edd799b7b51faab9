#pragma once

#include "platform/support/Types.h"

#include <string>
#include <string_view>

// The reverse of DumpStream: a native stream of the given kind with the blocks that `notation` spells,
// however little sense they make. Written without the kit. A value is one of
//     12 or WORD (LONG)   true (BOOL)   1.5f (FLOT)   1.5 (DBLE)   (1,2) (BPNT)   (1,2,3,4) (RECT)
//     12s (SHRT)   "a\n\x01" (CSTR)   r"a\n\x01" (RAWT)
// An id is four characters or one digit. Throws if the notation is malformed.
std::string BuildStream(uint32 kind, std::string_view notation);
