#include "framework/Timer.h"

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
    if (mMode != ModeOff) mTimer->setInterval(mPeriod);
}

void Timer::restart() {
    mTimer->stop();
    if (mMode == ModeOff) return;
    mTimer->setSingleShot(mMode == ModeSingle);
    mTimer->start(mPeriod);
}

void Timer::Fire() {
    if (mMode == ModeSingle) {
        mMode = ModeOff;
        mTimer->stop();
    }
    Action.Raise(*this);
}

} // namespace framework
