#include "platform/app/Application.h"

#include "platform/app/Autolock.h"
#include "platform/app/LooperPort.h"
#include "platform/app/MessageServer.h"

BApplication* be_app = nullptr;

BApplication::BApplication(std::string_view signature) : BLooper(signature)
{
    be_app = this;
    fServer = MessageServer::Start(signature);
}

BApplication::~BApplication()
{
    fServer.reset();
    QuitOtherLoopers(false);
    be_app = nullptr;
}

void BApplication::Run()
{
    fRunning = true;
    Unlock();
    Loop();
    QuitOtherLoopers(false);
}

void BApplication::Quit()
{
    const BAutolock lock(this);
    fPort->Queue().Close();
}

bool BApplication::QuitRequested()
{
    return QuitOtherLoopers(true);
}

void BApplication::AboutRequested() {}

void BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
    if (message->what == B_ABOUT_REQUESTED && handler == this)
        AboutRequested();
    else
        BLooper::DispatchMessage(message, handler);
}

bool BApplication::QuitOtherLoopers(bool ask)
{
    // Looking afresh each time catches the windows that others open meanwhile.
    while (const std::shared_ptr<LooperPort> port = LooperPort::Newest(fPort.get())) {
        BLooper* looper = port->Lock();
        if (!looper)
            continue;
        if (ask && !looper->QuitRequested()) {
            port->Unlock();
            return false;
        }
        looper->Quit();
    }
    return true;
}
