#pragma once

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/app/MessengerAddress.h"

#include <optional>
#include <string>
#include <string_view>

// The user's running programs, each known by its socket in a directory that only the user can enter. For
// platform/app only.

uint64 HashSignature(std::string_view signature);

// Where the program listens. None when no such directory can be had.
std::optional<std::string> SocketPath(const ProgramAddress& program);

// A socket that a dead program has left behind doesn't count.
std::optional<ProgramAddress> FindRunningProgram(std::string_view signature);
bool IsProgramRunning(const ProgramAddress& program);

// Waits for an answer unless `reply` is null, and leaves `reply` as it is when the program gives none.
status_t SendToProgram(const MessengerAddress& target, const BMessage& message, BMessage* reply,
                       bigtime_t deliveryTimeout, bigtime_t replyTimeout);
