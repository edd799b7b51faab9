#pragma once

class TTranslatorStylesTable;

// A workbook's cell format spells out everything, while a document's style leaves to the named style that
// it applies whatever it does not say itself. This adds that to each style without a name. The style sheet
// must not be frozen.
void CompleteFromAppliedStyles(TTranslatorStylesTable& styles);
