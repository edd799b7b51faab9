#include "launcher/Alerts.h"

#include "platform/interface/Alert.h"

void ShowAlert(std::string_view title, std::string_view text)
{
    BAlert(std::string(title), std::string(text), "Okay").Go();
}
