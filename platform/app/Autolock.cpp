#include "platform/app/Autolock.h"

#include "platform/app/Looper.h"
#include "platform/app/LooperPort.h"
#include "platform/app/Messenger.h"

BAutolock::BAutolock(BLooper* looper) : BAutolock(looper ? looper->fPort : nullptr) {}

BAutolock::BAutolock(const BMessenger& messenger) : BAutolock(messenger.LocalPort()) {}

BAutolock::BAutolock(std::shared_ptr<LooperPort> port)
    : fPort(std::move(port)), fLooper(fPort ? fPort->Lock() : nullptr)
{
}

BAutolock::~BAutolock()
{
    if (fLooper)
        fPort->Unlock();
}
