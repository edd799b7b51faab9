#pragma once

#include "platform/app/Looper.h"

#include <memory>
#include <string>
#include <string_view>

class MessageServer;

// The program's main looper. There is at most one; unlike other loopers it is an ordinary object of `main`,
// and its loop runs on the thread that made it. Other programs of the same user reach it by its signature.
class BApplication : public BLooper {
public:
    explicit BApplication(std::string_view signature);

    // Quits the loopers that are left, without asking them.
    ~BApplication() override;

    // Handles messages, those posted earlier included, until the application quits. When it returns every
    // other looper has been destroyed.
    void Run() override;

    // Makes Run return. The object stays.
    void Quit() override;

    // Asks each other looper, the newest first, and quits those that agree. The first to refuse keeps the
    // program running. The order lets an alert go before the window that waits for it.
    bool QuitRequested() override;

    // Called on B_ABOUT_REQUESTED.
    virtual void AboutRequested();

    const std::string& Signature() const { return Name(); }

protected:
    void DispatchMessage(BMessage* message, BHandler* handler) override;

private:
    bool QuitOtherLoopers(bool ask);

    std::unique_ptr<MessageServer> fServer;
};

// The application object, or null in a program that has none.
extern BApplication* be_app;
