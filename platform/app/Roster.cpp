/*
 * Turns one of two browser signatures into a program start, with the address passed as its
 * argument.
 */
#include "platform/app/Roster.h"

#include "platform/app/DesktopPrograms.h"

namespace {

constexpr BRoster kRoster;

}  // namespace

const BRoster* const be_roster = &kRoster;

status_t BRoster::Launch(std::string_view signature, const BMessage& message) const
{
    std::string address;
    // A missing field and an empty one both become the blank page.
    if (message.FindString(kUrlField, &address) != B_OK || address.empty())
        address = "about:blank";
    if (signature == kNetPositiveSignature)
        return StartProgram(kDesktopOpener, address);
    if (signature == kOperaSignature)
        return StartProgram("opera", address);
    return B_ENTRY_NOT_FOUND;
}
