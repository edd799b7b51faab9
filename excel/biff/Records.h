#pragma once

#include "platform/support/Types.h"

// The version field of a BOF record. BIFF7 shares its number with BIFF5.
constexpr int16 kBiff5 = 0x0500;
constexpr int16 kBiff8 = 0x0600;

constexpr bool IsBiff8Version(int16 version)
{
    return version >= kBiff8;
}

// The substream types of a BOF record.
constexpr uint16 kGlobalsSubstream = 0x0005;
constexpr uint16 kWorksheetSubstream = 0x0010;

// Every record begins with its id and the length of its body, 16 bits each.
constexpr int32 kRecordHeaderSize = 4;

// What BIFF5 can hold.
constexpr int32 kBiff5Rows = 16384;
constexpr int32 kBiffColumns = 256;
constexpr size_t kBiff5RecordLimit = 2080;
constexpr size_t kBiff5TextLimit = 255;

// The largest sheet of any spreadsheet program. A cell outside it, at a negative row or column for one, is
// in no workbook: the file or stream that holds it is damaged.
constexpr int32 kLargestSheetRows = 1 << 20;
constexpr int32 kLargestSheetColumns = 1 << 14;

constexpr bool LiesInAnySheet(int32 row, int32 column)
{
    return row >= 0 && row < kLargestSheetRows && column >= 0 && column < kLargestSheetColumns;
}

constexpr int32 kTwipsPerPoint = 20;

// Column widths count in 256ths of the width of the digit 0.
constexpr double kColumnWidthUnits = 256.0;

// Record ids, as they are written.
enum RecordID : uint16 {
    kEOFRecord = 0x000A,
    kCalcCountRecord = 0x000C,
    kCalcModeRecord = 0x000D,
    kPrecisionRecord = 0x000E,
    kRefModeRecord = 0x000F,
    kDeltaRecord = 0x0010,
    kIterationRecord = 0x0011,
    kProtectRecord = 0x0012,
    kPasswordRecord = 0x0013,
    kHeaderRecord = 0x0014,
    kFooterRecord = 0x0015,
    kExternCountRecord = 0x0016,
    kExternSheetRecord = 0x0017,
    kNameRecord = 0x0018,
    kWindowProtectRecord = 0x0019,
    kSelectionRecord = 0x001D,
    k1904Record = 0x0022,
    kExternNameRecord = 0x0023,
    kPrintHeadersRecord = 0x002A,
    kPrintGridLinesRecord = 0x002B,
    kFilePassRecord = 0x002F,
    kFontRecord = 0x0031,
    kContinueRecord = 0x003C,
    kWindow1Record = 0x003D,
    kBackupRecord = 0x0040,
    kCodePageRecord = 0x0042,
    kDefColWidthRecord = 0x0055,
    kWriteAccessRecord = 0x005C,
    kSaveRecalcRecord = 0x005F,
    kColInfoRecord = 0x007D,
    kGutsRecord = 0x0080,
    kWSBoolRecord = 0x0081,
    kGridSetRecord = 0x0082,
    kHCenterRecord = 0x0083,
    kVCenterRecord = 0x0084,
    kBoundSheetRecord = 0x0085,
    kCountryRecord = 0x008C,
    kHideObjRecord = 0x008D,
    kPaletteRecord = 0x0092,
    kFnGroupCountRecord = 0x009C,
    kToolbarDataRecord = 0x00A4,
    kGCWRecord = 0x00AB,
    kMulRKRecord = 0x00BD,
    kMulBlankRecord = 0x00BE,
    kToolbarHdrRecord = 0x00BF,
    kToolbarEndRecord = 0x00C0,
    kMMSRecord = 0x00C1,
    kRStringRecord = 0x00D6,
    kDBCellRecord = 0x00D7,
    kBookBoolRecord = 0x00DA,
    kXFRecord = 0x00E0,
    kInterfaceHdrRecord = 0x00E1,
    kInterfaceEndRecord = 0x00E2,
    kSSTRecord = 0x00FC,
    kLabelSSTRecord = 0x00FD,
    kSupBookRecord = 0x01AE,
    kDimensionsRecord = 0x0200,
    kBlankRecord = 0x0201,
    kNumberRecord = 0x0203,
    kLabelRecord = 0x0204,
    kBoolErrRecord = 0x0205,
    kFormulaRecord = 0x0206,
    kStringRecord = 0x0207,
    kRowRecord = 0x0208,
    kIndexRecord = 0x020B,
    kDefaultRowHeightRecord = 0x0225,
    kWindow2Record = 0x023E,
    kRKRecord = 0x027E,
    kStyleRecord = 0x0293,
    kFormatRecord = 0x041E,
    kSharedFormulaRecord = 0x04BC,
    kBOFRecord = 0x0809,
};

// From here up, ids belong to records of later versions and say nothing about their low bits.
constexpr uint16 kFirstNewerRecord = 0x0800;

// The number by which readers tell records apart. A record kept its low nine bits while its id
// changed from version to version, so FORMULA is the same whether it comes as 0x0006 or 0x0206.
constexpr uint16 RecordCode(uint16 id)
{
    return id < kFirstNewerRecord ? id & 0x01FF : id;
}

// The option byte of a BIFF8 string.
enum StringOption : uint8 {
    kStringIsWide = 0x01,
    kStringHasPhonetics = 0x04,
    kStringHasRuns = 0x08,
};

// ROW: the flag in the height, and the options.
constexpr uint16 kRowHasDefaultHeight = 0x8000;
constexpr uint16 kRowHasXF = 0x0080;

// WINDOW2 options.
enum WindowOption : uint16 {
    kWindowShowsFormulas = 0x0001,
    kWindowShowsGrid = 0x0002,
    kWindowShowsHeaders = 0x0004,
    kWindowShowsZeros = 0x0010,
    kWindowDefaultGridColor = 0x0020,
    kWindowSelectedAndShown = 0x0600,
};

// The result field of a FORMULA record is a double, unless its last two bytes are kNotANumberMark.
// Then its first byte is one of these, and its third a boolean or an error code.
enum FormulaResultType : uint8 {
    kTextResult = 0,  // the text follows in a STRING record
    kBooleanResult = 1,
    kErrorResult = 2,
    kEmptyTextResult = 3,
};
constexpr uint16 kNotANumberMark = 0xFFFF;
