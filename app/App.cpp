/*
 * Ties the program to the shared menu bar and throws where the current application is absent or of
 * another type.
 */
#include "app/App.h"

#include "app/MainMenuBar.h"

App::App() { setMenuBar(MainMenuBar()); }

void App::Event_Open() { ::App().UseGDIPlus = true; }

class App& App() {
    auto* app = dynamic_cast<class App*>(framework::Application::Current());
    if (!app) throw framework::NilObjectException("no application object");
    return *app;
}
