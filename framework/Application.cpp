#include "framework/Application.h"

#include "framework/MenuBar.h"
#include "framework/Window.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>

namespace framework {

namespace {
Application* gCurrent = nullptr;
std::function<void()>& quitHandler() {
    static std::function<void()> handler;
    return handler;
}
Application::ExceptionReport gReport;

QString readableTypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

// Standard error, a message box (once: a report that comes while the box is
// up goes to standard error only), then the application quits with status 1.
void defaultReport(const QString& type, const QString& message) {
    static bool reported = false;
    const QString text = QStringLiteral("An unhandled %1 occurred: %2").arg(type, message);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
    if (reported) return;
    reported = true;
    if (!QCoreApplication::instance()) std::exit(EXIT_FAILURE);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Unhandled exception"), text);
    // Queued, so it also ends an event loop that has not started yet.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(EXIT_FAILURE); }, Qt::QueuedConnection);
}

void report(const QString& type, const QString& message) noexcept {
    try {
        if (gReport) gReport(type, message);
        else defaultReport(type, message);
    } catch (...) {
        std::fprintf(stderr, "The report of an unhandled %s failed.\n", qPrintable(type));
        std::abort(); // an exception from the report itself has nowhere left to go
    }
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

bool Application::RunGuarded(const std::function<void()>& call) noexcept {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        report(readableTypeName(typeid(error)), QString::fromUtf8(error.what()));
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        report(type ? readableTypeName(*type) : QStringLiteral("exception"), QString());
    }
    return false;
}

void Application::SetExceptionReport(ExceptionReport report) { gReport = std::move(report); }

} // namespace framework
