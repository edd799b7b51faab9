#pragma once

#include "platform/support/Types.h"

#include <string_view>

// The numbers of the Compound File Binary format, major version 3.

constexpr std::string_view kOLESignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

constexpr int32 kSectorShift = 9;
constexpr int32 kSectorSize = 1 << kSectorShift;
constexpr int32 kMiniBlockShift = 6;
constexpr int32 kMiniBlockSize = 1 << kMiniBlockShift;

// A stream shorter than this lives in the mini stream, which is the root entry's data.
constexpr int32 kMiniStreamCutoff = 4096;

// The header names the first FAT sectors. Each DIFAT sector names some more, then the next DIFAT sector.
constexpr int32 kValuesPerSector = kSectorSize / sizeof(int32);
constexpr int32 kFatSectorsInHeader = 109;
constexpr int32 kFatSectorsPerDifatSector = kValuesPerSector - 1;

// What an allocation table holds for a block, if not the number of the next block.
constexpr int32 kFreeBlock = -1;
constexpr int32 kEndOfChain = -2;
constexpr int32 kFatBlock = -3;
constexpr int32 kDifatBlock = -4;

constexpr int32 kDirectorySlotSize = 128;
constexpr int32 kSlotsPerSector = kSectorSize / kDirectorySlotSize;
constexpr int32 kEntryNameUnits = 32;

// The class identifier, state bits and times between a slot's links and its first block.
constexpr int32 kSlotUnusedBytes = 36;

// The header comes before sector 0.
constexpr int64 SectorOffset(int32 sector)
{
    return (int64(sector) + 1) * kSectorSize;
}
