#pragma once

#include "kit/doc/TranslatorPart_WP.h"

// The text of a page header or footer. In a workbook '&' opens a code; of those, only the page
// number has a form in the document.

// Adds a workbook's text to the part, without its other codes.
void AddHeaderText(std::string_view text, TTranslatorPart_WP& part);

// The part's text as a workbook holds it, in UTF-8.
std::string HeaderText(const TTranslatorPart_WP& part);
