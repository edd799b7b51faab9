#pragma once

#include "kit/style/TranslatorStyle.h"

#include <map>
#include <string>
#include <vector>

class TTranslatorStylesTable;

// RTF text is written without a style sheet, so each run must state all of its formatting. A run's style
// leaves to the named style that it applies, and that one to its base, whatever it does not say itself. This
// folds those layers into free-standing styles that say it all.
class TAppliedStyles {
public:
    // The table must outlive this object and stay as it is.
    explicit TAppliedStyles(const TTranslatorStylesTable& styles);

    // The font, size, faces and colour of text in a run of `character` style in a paragraph of `paragraph`
    // style; the run's own layers come before the paragraph's. Either may be null.
    TTranslatorStyle Character(const TTranslatorStyle* character, const TTranslatorStyle* paragraph) const;
    // The alignment and indents of a paragraph.
    TTranslatorStyle Paragraph(const TTranslatorStyle& paragraph) const;

private:
    // The style, then the style it applies or else its base, and so on; the nearest first.
    std::vector<const TTranslatorStyle*> Layers(const TTranslatorStyle* style) const;

    std::map<std::string, const TTranslatorStyle*, std::less<>> fNamed;
};
