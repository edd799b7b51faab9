/*
 * Runs a translator's settings view as a program: it makes the application and the window, asks
 * makeConfig for the view, and stays in the message loop until the window is closed.
 */
#include "kit/shell/TranslatorShell.h"

#include "platform/app/Application.h"
#include "platform/interface/Alert.h"

#include <cstdlib>

TranslatorWindow::TranslatorWindow(BRect frame, std::string_view title, window_type type, uint32 flags)
    : BWindow(frame, title, type, flags)
{
}

bool TranslatorWindow::QuitRequested()
{
    // Without this message the application's loop would go on after its window had closed.
    be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
}

int RunTranslatorShell(std::string_view name, std::string_view signature, MakeConfigFunction& makeConfig)
{
    if (!RequireDisplay(name))
        return EXIT_FAILURE;
    BApplication application(signature);
    auto* window = new TranslatorWindow({100, 100, 400, 300}, "Translator Settings", B_TITLED_WINDOW,
                                        B_NOT_RESIZABLE | B_NOT_ZOOMABLE);

    BRect extent(0, 0, 300, 200);
    BView* made = nullptr;
    const status_t status = makeConfig(nullptr, &made, &extent);
    // Owning the view at once frees it on the failure path too; AddChild takes it over later.
    std::unique_ptr<BView> view(made);
    // A positive status is no failure, but a null view is one whatever the status.
    if (status < 0 || !view) {
        BAlert("No Config", "This handler does not currently support user configuration.", "Quit").Go();
        return EXIT_FAILURE;
    }

    window->ResizeTo(extent.Width(), extent.Height());
    window->AddChild(std::move(view));
    window->Show();
    application.Run();
    return EXIT_SUCCESS;
}
