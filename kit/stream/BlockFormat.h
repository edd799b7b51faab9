#pragma once

#include "platform/support/Types.h"

#include <string_view>

// The container of the native stream; see docs/block-stream.md.

constexpr std::string_view Signature = "Block Stream";
constexpr int32 kStreamByteOrder = 1;
constexpr int32 kStreamVersion = 256;

// The major kind of every stream.
constexpr uint32 kSuiteGroup = 'VESK';

// The kinds of stream, sheet and part. The first two are also the type codes of the native formats.
constexpr uint32 kWordKind = 'WORD';
constexpr uint32 kSpreadsheetKind = 'SPRD';
constexpr uint32 kTableKind = 'TBLE';

// The kinds of block. Strings, raw bytes and every unknown kind carry their size.
constexpr uint32 kBoolBlock = 'BOOL';
constexpr uint32 kInt8Block = 'BYTE';
constexpr uint32 kInt16Block = 'SHRT';
constexpr uint32 kInt32Block = 'LONG';
constexpr uint32 kFloatBlock = 'FLOT';
constexpr uint32 kInt64Block = 'LLNG';
constexpr uint32 kDoubleBlock = 'DBLE';
constexpr uint32 kPointBlock = 'BPNT';
constexpr uint32 kRectBlock = 'RECT';
constexpr uint32 kChunkBegin = 'CHK+';
constexpr uint32 kChunkEnd = 'CHK-';
constexpr uint32 kStringBlock = 'CSTR';
constexpr uint32 kRawBlock = 'RAWT';

// A block starts with its id and its kind.
constexpr int32 kBlockHeaderSize = 8;

// The number of zero bytes that follow a payload of `size` bytes.
constexpr int32 PaddingAfter(int64 size)
{
    return int32(-size & 3);
}

// The most that one call moves to or from the underlying stream.
constexpr size_t kMaxTransfer = 65536;
