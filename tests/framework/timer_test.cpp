// The timer's wait: restarting moves its end, and the underlying wake-up
// fires only once that end has come.
#include "framework/Timer.h"

#include <gtest/gtest.h>

using framework::New;
using framework::Timer;

namespace {
struct CountedTimer {
    CountedTimer(int period) : timer(New<Timer>()) {
        timer->setPeriod(period);
        timer->Action.Attach([this](Timer&) { ++fired; });
    }
    framework::Ref<Timer> timer;
    int fired = 0;
};
constexpr int Long = 1000000; // far beyond the test's run
} // namespace

TEST(Timer, WakingBeforeTheWaitEndsWaitsOn) {
    CountedTimer t(Long);
    t.timer->setMode(Timer::ModeSingle);
    t.timer->Wake();
    EXPECT_EQ(t.fired, 0);
    EXPECT_EQ(t.timer->Mode(), Timer::ModeSingle);
    // Off and on again: still waiting.
    t.timer->setMode(Timer::ModeOff);
    t.timer->setMode(Timer::ModeSingle);
    t.timer->Wake();
    EXPECT_EQ(t.fired, 0);
}

TEST(Timer, WakingOnceTheWaitEndedFiresAsPeriodAndModeSay) {
    CountedTimer single(Long);
    single.timer->setMode(Timer::ModeSingle);
    single.timer->setPeriod(0); // applies at once: the wait has ended
    single.timer->Wake();
    EXPECT_EQ(single.fired, 1);
    EXPECT_EQ(single.timer->Mode(), Timer::ModeOff);
    single.timer->Wake(); // off: nothing more
    EXPECT_EQ(single.fired, 1);

    CountedTimer repeating(0);
    repeating.timer->setMode(Timer::ModeMultiple);
    repeating.timer->Wake();
    repeating.timer->Wake();
    EXPECT_EQ(repeating.fired, 2);
    EXPECT_EQ(repeating.timer->Mode(), Timer::ModeMultiple);

    CountedTimer off(0);
    off.timer->setMode(Timer::ModeSingle);
    off.timer->setMode(Timer::ModeOff);
    off.timer->Wake();
    EXPECT_EQ(off.fired, 0);
}
