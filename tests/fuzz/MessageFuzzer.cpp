#include "platform/app/MessageSocket.h"
#include "platform/app/Messenger.h"
#include "platform/storage/Entry.h"

#include <cstdlib>

namespace {

// Asks for the fields that the launcher and a browser exchange, as each type that they might have.
void Examine(const BMessage& message)
{
    for (const char* name : {"result", "error", "refs", "specifiers", "be:url", "zat_trigger_location"}) {
        bool flag = false;
        int32 number = 0;
        BPoint point;
        std::string text;
        entry_ref ref;
        BMessenger messenger;
        BMessage nested;
        void* pointer = nullptr;
        message.FindBool(name, &flag);
        message.FindInt32(name, &number);
        message.FindPoint(name, &point);
        message.FindString(name, &text);
        message.FindRef(name, 1, &ref);
        message.FindMessenger(name, &messenger);
        message.FindMessage(name, 0, &nested);
        if (message.FindPointer(name, &pointer) == B_OK)
            std::abort();
    }
}

}  // namespace

// The input is taken both as a settings file and as a packet from another program.
extern "C" int LLVMFuzzerTestOneInput(const uint8* data, size_t size)
{
    const ByteSpan bytes(data, size);
    if (BMessage message; message.Unflatten(bytes) == B_OK) {
        Examine(message);
        if (!std::ranges::equal(message.Flatten(), bytes))
            std::abort();
    }
    if (const std::optional<Request> request = Request::Unflatten(bytes))
        Examine(request->message);
    return 0;
}
