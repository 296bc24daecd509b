#pragma once
// A timer of the framework over QTimer. Created stopped (Mode 0). Mode 1 fires
// once and then reads 0 again; mode 2 repeats. Switching a running timer off
// and on again restarts its wait; assigning the mode it already has changes
// nothing. The action is a delegate attached and detached at run time.
//
// Tests drive timers by calling Fire(), which does what the elapsed period
// would do, never by sleeping.
#include "framework/Event.h"
#include "framework/Ref.h"

#include <QTimer>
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
    bool IsRunning() const { return mMode != ModeOff; }
    // When the running wait began, on the framework's clock (System::Microseconds):
    // tells a restarted wait from one that goes on.
    double WaitStarted() const { return mWaitStarted; }

private:
    void restart();

    int mMode = ModeOff;
    int mPeriod = DefaultPeriod;
    double mWaitStarted = 0;
    std::unique_ptr<QTimer> mTimer;
};

} // namespace framework
