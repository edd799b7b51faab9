#include "platform/app/Handler.h"

#include "platform/app/Looper.h"

#include <atomic>

namespace {

uint64 NextToken()
{
    static std::atomic<uint64> last;
    return ++last;
}

}  // namespace

BHandler::BHandler(std::string_view name) : fName(name), fToken(NextToken()) {}

BHandler::~BHandler()
{
    if (fLooper)
        fLooper->RemoveHandler(this);
}

void BHandler::MessageReceived(BMessage*) {}
