#pragma once

#include "platform/support/Types.h"

#include <cerrno>
#include <string>

// The status that stands for an errno value.
constexpr status_t StatusFromErrno(int error)
{
    constexpr status_t kErrnoBase = -10000;
    return kErrnoBase - error;
}

constexpr status_t B_OK = 0;
constexpr status_t B_ERROR = -1;

constexpr status_t B_NO_INIT = -100;
constexpr status_t B_BAD_TYPE = -101;
constexpr status_t B_BAD_INDEX = -102;
constexpr status_t B_NAME_NOT_FOUND = -103;
constexpr status_t B_NO_TRANSLATOR = -104;
constexpr status_t B_ILLEGAL_DATA = -105;

constexpr status_t B_BAD_PORT_ID = StatusFromErrno(ECONNREFUSED);  // the target of a message is gone
constexpr status_t B_BAD_VALUE = StatusFromErrno(EINVAL);
constexpr status_t B_CANCELED = StatusFromErrno(ECANCELED);
constexpr status_t B_ENTRY_NOT_FOUND = StatusFromErrno(ENOENT);
constexpr status_t B_FILE_TOO_LARGE = StatusFromErrno(EFBIG);
constexpr status_t B_IO_ERROR = StatusFromErrno(EIO);
constexpr status_t B_IS_A_DIRECTORY = StatusFromErrno(EISDIR);
constexpr status_t B_NOT_ALLOWED = StatusFromErrno(EPERM);
constexpr status_t B_NO_MEMORY = StatusFromErrno(ENOMEM);
constexpr status_t B_TIMED_OUT = StatusFromErrno(ETIMEDOUT);

// Says in words what one of the platform's statuses means.
std::string StatusText(status_t status);
