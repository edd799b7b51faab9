#include "platform/app/Invoker.h"

status_t BInvoker::Invoke(BMessage* message)
{
    if (!message)
        message = Message();
    return message ? fTarget.SendMessage(*message) : B_BAD_VALUE;
}
