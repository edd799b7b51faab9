/*
 * Runs the translator's shell and saves the live settings only if it ends successfully.
 */
#include "kit/shell/TranslatorShell.h"
#include "platform/translation/TranslatorAddOn.h"
#include "text/Preferences.h"

int main()
{
    const int status = RunTranslatorShell(translatorName, "application/x-vnd.vesk.text-handler", MakeConfig);
    if (status == EXIT_SUCCESS)
        SavePrefs();
    return status;
}
