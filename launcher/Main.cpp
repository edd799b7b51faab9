#include "launcher/Lanternbar.h"
#include "platform/interface/Desktop.h"

int main()
{
    if (!RequireDisplay("Lanternbar"))
        return 1;
    Lanternbar application;
    application.Run();
    return 0;
}
