#pragma once

#include "platform/support/Types.h"

// The ids of the document grammar that more than one reader or writer needs; see docs/block-stream.md.

// Used at several levels.
constexpr int32 kColumnCountID = 'col#';
constexpr int32 kCountID = 'arr#';
constexpr int32 kIndexID = 'indx';
constexpr int32 kKindID = 'kind';
constexpr int32 kNameID = 'name';
constexpr int32 kPartID = 'part';
constexpr int32 kTextID = 'text';
constexpr int32 kValueID = 'valu';

// Styles.
constexpr int32 kStyleSheetID = '.sty';
constexpr int32 kPropertiesID = 'prpA';
constexpr int32 kStyleID = 'styl';
constexpr int32 kStyleIndexID = 'styI';

// Documents and sheets.
constexpr int32 kNamedReferenceID = '.nam';
constexpr int32 kSheetID = '.sht';
constexpr int32 kMainPartID = 'main';
constexpr int32 kAttachmentID = 'atch';

// Word-processing parts.
constexpr int32 kParagraphRunsID = 'pRns';
constexpr int32 kCharacterRunsID = 'cRns';
constexpr int32 kStyleRunID = 'sRun';
constexpr int32 kRunBeginID = 'rbeg';
constexpr int32 kRunEndID = 'rend';
constexpr int32 kSpecialCharacterID = 'misc';

// The byte of word-processing text that breaks a line without ending its paragraph.
constexpr char kLineBreak = '\x01';

// Spreadsheet parts.
constexpr int32 kDisplayFlagsID = 'dspF';
constexpr int32 kShowFormulasID = 'dFrm';
constexpr int32 kCellDataID = 'data';
constexpr int32 kFirstRowID = 'sRow';
constexpr int32 kFirstColumnID = 'sCol';
constexpr int32 kLastRowID = 'eRow';
constexpr int32 kLastColumnID = 'eCol';
constexpr int32 kRowDataID = 'rDat';
constexpr int32 kRowID = '.row';
constexpr int32 kCellID = 'cell';
constexpr int32 kColumnID = '.col';
constexpr int32 kCellTextID = 'cTxt';
constexpr int32 kCellFormulaID = 'cFml';
