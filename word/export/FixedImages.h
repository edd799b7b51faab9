#pragma once

#include "word/format/Fib.h"

// What is the same in every written document. The dates, titles and statistics are those of a one-page
// document of four characters, and are never brought up to date.

// Where the text begins in the "WordDocument" stream.
constexpr int32 kTextOffset = 1024;

// The information block of a document without text, before its tables are written.
Fib PresetFib();

// The streams of these names.
ByteBuffer SummaryInformationOLEStream();
ByteBuffer DocumentSummaryInformationOLEStream();
ByteBuffer CompObjOLEStream();

// For the table stream: the document's properties, the state of the grammar check, who saved the document,
// the customised commands and the state of the window.
ByteBuffer StaticDop();
ByteBuffer GramState();
ByteBuffer SavedBy();
ByteBuffer CmdsArr();
ByteBuffer WssArr();
