/*
 * Runs the translator as a program, with the shell's result as exit code.
 */
#include "kit/shell/TranslatorShell.h"
#include "platform/translation/TranslatorAddOn.h"

int main()
{
    return RunTranslatorShell(translatorName, "application/x-vnd.vesk.rtf-handler", MakeConfig);
}
