#pragma once

#include "platform/support/Bytes.h"

class TFontTblWORD;
class TStyleSheetWORD;
class TTranslatorStyle;

// The Word 97 grpprls for the properties that a style has itself. Lengths beyond Word's range are held to it,
// colours become the nearest of Word's, and a font that `fonts` lacks is added there.
ByteBuffer GetParaSPRMList(const TTranslatorStyle& style);
ByteBuffer GetCharSPRMList(const TTranslatorStyle& style, TFontTblWORD& fonts, const TStyleSheetWORD& styles);

// The character list followed by the paragraph list.
ByteBuffer GetSPRMList(const TTranslatorStyle& style, TFontTblWORD& fonts, const TStyleSheetWORD& styles);
