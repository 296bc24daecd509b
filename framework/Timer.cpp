#include "framework/Timer.h"

#include "framework/Application.h"
#include "framework/Numbers.h"
#include "framework/System.h"

#include <algorithm>

namespace framework {

Timer::Timer() : mTimer(std::make_unique<QTimer>()) {
    mTimer->setTimerType(Qt::PreciseTimer);
    mTimer->setSingleShot(true);
    QObject::connect(mTimer.get(), &QTimer::timeout, [this] { Wake(); });
}

Timer::~Timer() {
    Action.Detach();
    mTimer->stop();
}

void Timer::arm(Clock::time_point at) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(at - Clock::now()).count();
    mTimer->start(int(std::clamp<long long>(wait, 0, kInt32Max)));
    mWakeAt = at;
    mArmed = true;
}

void Timer::setMode(int mode) {
    mode = std::clamp(mode, ModeOff, ModeMultiple);
    if (mode == mMode) return;
    mMode = mode;
    restart();
}

void Timer::setPeriod(int milliseconds) {
    mPeriod = std::max(0, milliseconds);
    if (mMode != ModeOff) restart();
}

// Switching off leaves the QTimer armed: it finds the timer off when it
// wakes. Switching on moves the deadline; the QTimer is armed only when it
// is not already waiting for an earlier time.
void Timer::restart() {
    if (mMode == ModeOff) return;
    mDeadline = Clock::now() + std::chrono::milliseconds(mPeriod);
    if (!mArmed || mWakeAt > mDeadline) arm(mDeadline);
    mWaitStarted = System::Microseconds();
}

void Timer::Wake() {
    mArmed = false;
    if (mMode == ModeOff) return;
    if (Clock::now() < mDeadline) {
        arm(mDeadline);
        return;
    }
    Fire();
}

// The action is a call into the program. The timer outlives it even when the
// action releases the timer's last reference (a control that closes in it).
void Timer::Fire() {
    const std::shared_ptr<Object> keepAlive = weak_from_this().lock();
    if (mMode == ModeSingle) {
        mMode = ModeOff;
        mTimer->stop();
        mArmed = false;
    } else if (mMode == ModeMultiple) {
        restart(); // the next repetition's wait
    }
    Application::RunGuarded([this] { Action.Raise(*this); });
}

} // namespace framework
