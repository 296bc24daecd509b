#pragma once
// A timer of the framework over QTimer. Created stopped (Mode 0). Mode 1 fires
// once and then reads 0 again; mode 2 repeats. Switching a running timer off
// and on again restarts its wait; assigning the mode it already has changes
// nothing. The action is a delegate attached and detached at run time.
//
// Tests drive timers by calling Fire(), which does what the elapsed period
// would do, never by sleeping.
//
// Restarting is cheap (a caller may restart a timer a million times in a
// burst): the wait's end is a deadline, and the underlying QTimer, armed
// once, waits on to the latest deadline when it wakes early.
#include "framework/Event.h"
#include "framework/Ref.h"

#include <QTimer>
#include <chrono>
#include <memory>

namespace framework {

class Timer : public Object {
public:
    static constexpr int ModeOff = 0;
    static constexpr int ModeSingle = 1;
    static constexpr int ModeMultiple = 2;
    static constexpr int DefaultPeriod = 1000;

    Timer();
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Mode() const { return mMode; }
    void setMode(int mode);
    // Milliseconds; a running timer starts its wait again with the new value.
    int Period() const { return mPeriod; }
    void setPeriod(int milliseconds);

    // Receives the timer that fired.
    Event<void(Timer&)> Action;

    // What the elapsed period does: a single shot switches off, then the action runs.
    void Fire();
    // What the underlying QTimer's timeout does: fires once the wait's end
    // has come, else waits on for it. A seam for tests of restarting.
    void Wake();
    bool IsRunning() const { return mMode != ModeOff; }
    // When the running wait began, on the framework's clock (System::Microseconds):
    // tells a restarted wait from one that goes on.
    double WaitStarted() const { return mWaitStarted; }

private:
    using Clock = std::chrono::steady_clock;
    void restart();
    void arm(Clock::time_point at);

    int mMode = ModeOff;
    int mPeriod = DefaultPeriod;
    // When the wait ends; the QTimer, while armed, wakes at mWakeAt.
    Clock::time_point mDeadline;
    Clock::time_point mWakeAt;
    bool mArmed = false;
    double mWaitStarted = 0;
    std::unique_ptr<QTimer> mTimer;
};

} // namespace framework
