#pragma once

#include "platform/support/Types.h"

#include <optional>

// The values of \ansi, \mac, \pc and \pca.
enum DocumentCharSet : int32 { kCharSetANSI, kCharSetMac, kCharSetPC, kCharSetPCA };

// What an RTF file says about the meaning of its 8-bit text.
struct TEncodingRTF {
    std::optional<int32> fontCharSet;  // \fcharset of the text's font
    int32 language;                    // \deflang
    int32 documentCharSet;
    int32 codePage;  // \ansicpg, or 0
};

// The platform's conversion for such text: one in which ASCII stands for itself, as RTF is written in it.
int32 ChooseConversion(const TEncodingRTF& encoding);
