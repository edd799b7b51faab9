/*
 * Turns a status into words: fixed text for the platform's own codes, the system's message for
 * those made from errno, the bare number otherwise.
 */
#include "platform/support/Errors.h"

#include <system_error>

std::string StatusText(status_t status)
{
    switch (status) {
    case B_OK: return "No error";
    case B_ERROR: return "General error";
    case B_NO_INIT: return "Not initialized";
    case B_BAD_TYPE: return "Wrong type of data";
    case B_BAD_INDEX: return "Index out of range";
    case B_NAME_NOT_FOUND: return "Name not found";
    case B_NO_TRANSLATOR: return "No translator takes this data";
    case B_ILLEGAL_DATA: return "The data is malformed";
    default: break;
    }

    constexpr int64 kLargestErrno = 4095;
    // Undoes StatusFromErrno: -10002 gives 2, which is ENOENT, while -10000 gives 0 and falls
    // through to "Error -10000".
    const int64 error = int64(StatusFromErrno(0)) - status;
    if (error > 0 && error <= kLargestErrno)
        return std::generic_category().message(int(error));
    return "Error " + std::to_string(status);
}
