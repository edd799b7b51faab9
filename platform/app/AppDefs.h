#pragma once

#include "platform/support/Types.h"

// A span of time in microseconds.
using bigtime_t = int64;
constexpr bigtime_t B_INFINITE_TIMEOUT = INT64_MAX;

// The codes of the messages that every program understands.
constexpr uint32 B_ABOUT_REQUESTED = '_ABR';
constexpr uint32 B_QUIT_REQUESTED = '_QRQ';
constexpr uint32 B_REFS_RECEIVED = '_RRC';  // open the files or folders in "refs"
constexpr uint32 B_MINIMIZE = '_WMN';

// Scripting requests. The message's specifiers name the property.
constexpr uint32 B_GET_PROPERTY = 'PGET';
constexpr uint32 B_COUNT_PROPERTIES = 'PCNT';

// The codes of the specifiers themselves.
constexpr uint32 B_DIRECT_SPECIFIER = 1;
constexpr uint32 B_INDEX_SPECIFIER = 2;

constexpr uint32 B_NO_REPLY = 'NONE';  // stands in when the receiver gave no answer
