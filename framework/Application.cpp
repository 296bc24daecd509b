#include "framework/Application.h"

#include "framework/MenuBar.h"
#include "framework/Window.h"

#include <QApplication>

namespace framework {

namespace {
Application* gCurrent = nullptr;
std::function<void()>& quitHandler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

Application::Application() { gCurrent = this; }
Application::~Application() {
    if (gCurrent == this) gCurrent = nullptr;
}
Application* Application::Current() { return gCurrent; }

int Application::Run(const std::function<void()>& lateStartup) {
    // The windows quit the program themselves (the last document window's close).
    QApplication::setQuitOnLastWindowClosed(false);
    Open();
    lateStartup();
    return QApplication::exec();
}

void Application::Quit() {
    if (quitHandler()) return quitHandler()();
    if (mQuitting) return;
    mQuitting = true;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(widget)) window->Close();
    QApplication::closeAllWindows();
    QApplication::quit();
}

void Application::SetQuitHandler(std::function<void()> handler) { quitHandler() = std::move(handler); }

} // namespace framework
