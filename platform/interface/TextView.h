#pragma once

#include "platform/interface/Color.h"
#include "platform/interface/Font.h"
#include "platform/support/Bytes.h"

// The font and colour of a text from a byte offset up to the next run.
struct text_run {
    int32 offset = 0;
    BFont font;
    rgb_color color;
};

using text_run_array = std::vector<text_run>;

// The stored form of a text's runs, as a file's "styles" attribute holds it.
class BTextView {
public:
    static ByteBuffer FlattenRunArray(const text_run_array& runs);
    // The size of the bytes that FlattenRunArray gives for that many runs.
    static size_t FlattenedRunArraySize(size_t runCount);

    // Gives no runs for bytes that are not a run array, and the plain font for one that is not installed. The
    // offsets are whatever the bytes say.
    static text_run_array UnflattenRunArray(ByteSpan bytes);
};
