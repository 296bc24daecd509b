#pragma once
// The application object: one per process, registered when it is made.
//
// Every call the framework makes into the program (a control's or window's
// events, paints, timer actions, menu handlers, the native gesture routines)
// runs through RunGuarded: an exception that no handler took stops there
// instead of running into Qt's event loop, which does not support it.
#include <QString>
#include <functional>

namespace framework {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application object, or nullptr before there is one.
    static Application* Current();

    // A drawing option of the framework with no effect on this platform.
    bool UseGDIPlus = false;

    // ---- calls into the program ----
    // Runs call; an exception that escapes it is handed to the exception
    // report. Answers False when the call raised.
    static bool RunGuarded(const std::function<void()>& call) noexcept;

    // What becomes of an exception that no handler took: its type and its
    // message. The default writes both to standard error, shows them in a
    // message box and quits the application with status 1; tests replace it.
    // An empty function restores the default.
    using ExceptionReport = std::function<void(const QString& type, const QString& message)>;
    static void SetExceptionReport(ExceptionReport report);

protected:
    virtual void Event_Open() {}

public:
    void Open() {
        RunGuarded([this] { Event_Open(); });
    }
};

} // namespace framework
