#pragma once
// The application object: one per process, registered when it is made. It
// holds the menu bar, answers which cooperative thread runs now and lets that
// thread yield, and ends the event loop when the program quits.
//
// Every call the framework makes into the program (a control's or window's
// events, paints, timer actions, menu handlers, the native gesture routines)
// runs through RunGuarded: an exception that no handler took stops there
// instead of running into Qt's event loop, which does not support it.
#include "framework/Ref.h"
#include "framework/Thread.h"

#include <QString>
#include <functional>

namespace framework {

class MenuBar;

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

    // ---- menu bar: the document windows show it ----
    Ref<framework::MenuBar> MenuBar() const { return mMenuBar; }
    void setMenuBar(const Ref<framework::MenuBar>& bar) { mMenuBar = bar; }

    // ---- cooperative threads ----
    // The thread whose body runs now; nullptr on the main thread.
    Thread* CurrentThread() const { return Thread::Current(); }
    // co_await it after each step of a thread's work.
    Thread::Yield YieldToNextThread() const { return {}; }

    // ---- running and quitting ----
    // Raises Open, calls lateStartup (which opens the first window) and runs
    // the event loop until the application quits; answers the exit code.
    int Run(const std::function<void()>& lateStartup);
    // Closes every window (each ends its work first) and ends the event loop.
    void Quit();
    // Test seam: called in place of quitting; empty restores it.
    static void SetQuitHandler(std::function<void()> handler);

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

private:
    Ref<framework::MenuBar> mMenuBar;
    bool mQuitting = false;
};

} // namespace framework
