#include "framework/Timer.h"

#include "framework/Application.h"
#include "framework/System.h"

#include <algorithm>

namespace framework {

Timer::Timer() : mTimer(std::make_unique<QTimer>()) {
    mTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(mTimer.get(), &QTimer::timeout, [this] { Fire(); });
}

Timer::~Timer() {
    Action.Detach();
    mTimer->stop();
}

void Timer::setMode(int mode) {
    mode = std::clamp(mode, ModeOff, ModeMultiple);
    if (mode == mMode) return;
    mMode = mode;
    restart();
}

void Timer::setPeriod(int milliseconds) {
    mPeriod = std::max(0, milliseconds);
    if (mMode == ModeOff) return;
    mTimer->setInterval(mPeriod);
    mWaitStarted = System::Microseconds();
}

void Timer::restart() {
    mTimer->stop();
    if (mMode == ModeOff) return;
    mTimer->setSingleShot(mMode == ModeSingle);
    mTimer->start(mPeriod);
    mWaitStarted = System::Microseconds();
}

// The action is a call into the program. The timer outlives it even when the
// action releases the timer's last reference (a control that closes in it).
void Timer::Fire() {
    const std::shared_ptr<Object> keepAlive = weak_from_this().lock();
    if (mMode == ModeSingle) {
        mMode = ModeOff;
        mTimer->stop();
    } else if (mMode == ModeMultiple) {
        mWaitStarted = System::Microseconds(); // the next repetition's wait
    }
    Application::RunGuarded([this] { Action.Raise(*this); });
}

} // namespace framework
