#pragma once

#include "word/format/Sprm.h"
#include "word/style/FilterStyleWORD.h"

class TFontTblWORD;
class TStyleSheetWORD;

// The file whose sprms are applied: they name its fonts and styles by number.
struct SprmContext {
    const TFontTblWORD& fonts;
    const TStyleSheetWORD& styles;
    uint16 nFib;
};

// These change a free-standing style. A later value replaces an earlier one, except that faces and tabs
// accumulate. Sprms that the suite has no use for are skipped, and so are those outside `scope`. The first
// says how many sprms it met.
size_t ApplyAllSprms(ByteSpan grpprl, TFilterStyleWORD& style, const SprmContext& file,
                     SprmScope scope = SprmScope::kAll);
void ApplySprm(const Sprm& sprm, TFilterStyleWORD& style, const SprmContext& file);

// Makes white embossed or imprinted text black: without the effect it would be invisible.
void PostProccessStyle(TFilterStyleWORD& style);
