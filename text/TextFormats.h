#pragma once

#include "platform/support/Types.h"

constexpr uint32 kPlainTextType = 'TEXT';
constexpr uint32 kTabDelimitedType = 'TABT';
constexpr uint32 kCommaDelimitedType = 'COMA';

constexpr char DelimiterOf(uint32 type)
{
    return type == kTabDelimitedType ? '\t' : ',';
}

// The attributes in which a text editor keeps a file's formatting: its flattened runs, and one of the
// alignments.
constexpr const char* kStylesAttribute = "styles";
constexpr const char* kAlignmentAttribute = "alignment";
enum EditorAlignment : int32 { kEditorLeft, kEditorRight, kEditorCenter };
