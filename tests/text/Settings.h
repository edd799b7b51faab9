#pragma once

#include "platform/app/Message.h"
#include "text/Preferences.h"

// The ioExtension message that overrides every setting.
inline BMessage MessageOf(const Preferences& settings)
{
    BMessage message;
    AddPrefsToMessage(settings, message);
    return message;
}
