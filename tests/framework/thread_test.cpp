// The cooperative thread: slices, yields, Kill, failures, and a window's close.
#include "framework/Application.h"
#include "framework/System.h"
#include "framework/Thread.h"
#include "framework/Window.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace framework;

namespace {
// A clock the test moves: every reading advances it by `step` microseconds.
struct SteppingClock {
    // The callback keeps a pointer to this object, so the clock must stay where it was built. The
    // first reading already returns one step, not zero.
    explicit SteppingClock(double step) {
        System::SetClock([this, step] { return now += step; });
    }
    // The clock setting is shared by the process; leaving the callback in place would let a later
    // reading write to a destroyed object.
    ~SteppingClock() { System::SetClock(nullptr); }
    double now = 0;
};

// A coroutine frame copies its parameters but keeps references as references, so both vectors must
// outlive the Routine. Each step notes the current thread, which lets a test check where the body
// ran.
Routine countTo(int count, std::vector<int>& seen, std::vector<Thread*>& threads) {
    for (int i = 1; i <= count; ++i) {
        seen.push_back(i);
        threads.push_back(Thread::Current());
        // Outside a thread Current() is null and the loop goes on without suspending.
        if (Thread::Current()) co_await Thread::Yield{};
    }
}

// Marks when the body's frame is destroyed.
struct Sentinel {
    explicit Sentinel(bool& destroyed) : mDestroyed(destroyed) {}
    ~Sentinel() { mDestroyed = true; }
    bool& mDestroyed;
};

Routine killSelfThenYield(Thread& self, int& after) {
    self.Kill();
    ++after; // runs: the body goes on until it yields
    co_await Thread::Yield{};
    ++after;
}

// The yield comes first so that, with a clock that uses up the slice, the exception is thrown on a
// resumed slice and not on the first one.
Routine yieldThenFail() {
    co_await Thread::Yield{};
    throw OutOfBoundsException("row");
}

// A yield in the awaited routine suspends this one with it; the 99 can be appended after the inner
// loop has finished and control has come back here.
Routine countThenMark(std::vector<int>& seen, std::vector<Thread*>& threads) {
    co_await countTo(3, seen, threads);
    seen.push_back(99);
}

Routine recordCurrentThread(const Application& app, Thread*& inside) {
    inside = app.CurrentThread();
    co_await app.YieldToNextThread();
}

// The loop has no exit, so `held` can be destroyed in one way: by destroying the suspended frame.
// That makes `destroyed` proof that the frame is gone.
Routine holdSentinelForever(bool& destroyed, int& steps) {
    Sentinel held(destroyed);
    for (;;) {
        ++steps;
        co_await Thread::Yield{};
    }
}
} // namespace

TEST(Thread, RunsItsBodyInSlicesOnTheMainThreadAndEnds) {
    SteppingClock clock(3000); // a slice of 8 ms takes three readings
    std::vector<int> seen;
    std::vector<Thread*> threads;
    auto thread = New<Thread>();
    // The lambda is an ordinary function that returns a coroutine, not a coroutine itself. If it
    // were one, its captures would live in the closure and not in the frame.
    thread->Run.Attach([&](Thread&) { return countTo(7, seen, threads); });
    EXPECT_EQ(thread->State(), Thread::NotRunning);
    thread->Start();
    EXPECT_EQ(thread->State(), Thread::Running);
    EXPECT_TRUE(seen.empty()) << "the body starts from the event loop";

    thread->RunSlice();
    // Readings 3000 microseconds apart pass 8 ms at the third one, 9000, so about three steps fit.
    // The bounds accept 2 to 6 and do not pin down how many readings the slice makes.
    const std::size_t firstSlice = seen.size();
    EXPECT_GT(firstSlice, 1u) << "a yield inside the slice does not wait";
    EXPECT_LT(firstSlice, 7u) << "a used-up slice hands the main thread its turn";
    EXPECT_EQ(Thread::Current(), nullptr);
    while (thread->State() == Thread::Running) thread->RunSlice();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    for (Thread* current : threads) EXPECT_EQ(current, thread.get());
}

TEST(Thread, TheEventLoopDrivesItToItsEnd) {
    std::vector<int> seen;
    std::vector<Thread*> threads;
    auto thread = New<Thread>();
    thread->Run.Attach([&](Thread&) { return countTo(1000, seen, threads); });
    thread->Start();
    // The count of passes is capped so that a thread which never ends fails the test instead of
    // hanging it.
    for (int i = 0; i < 10000 && thread->State() == Thread::Running; ++i) QApplication::processEvents();
    EXPECT_EQ(thread->State(), Thread::NotRunning);
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Thread, OutsideAThreadARoutineRunsToItsEndWithoutWaiting) {
    std::vector<int> seen;
    std::vector<Thread*> threads;
    Routine routine = countTo(5, seen, threads);
    routine.RunToEnd();
    EXPECT_TRUE(routine.Done());
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(threads, std::vector<Thread*>(5, nullptr));
}

TEST(Thread, KillEndsTheBodyAndReleasesWhatItHolds) {
    SteppingClock clock(10000); // every yield waits
    bool destroyed = false;
    int steps = 0;
    // Declared after the flag and the counter, so the thread and its frame go first and the
    // sentinel's destructor still has a valid flag to write.
    auto thread = New<Thread>();
    thread->Run.Attach([&](Thread&) { return holdSentinelForever(destroyed, steps); });
    thread->Start();
    thread->RunSlice();
    thread->RunSlice();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(destroyed);
    thread->Kill(); // waiting at a yield: ends now
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(thread->State(), Thread::NotRunning);
    // A slice asked of a stopped thread does nothing, so the step count stays at 2.
    thread->RunSlice();
    EXPECT_EQ(steps, 2);

    // It can start again afresh.
    destroyed = false;
    // Starting again asks Run for a new Routine. The counter belongs to the test, so it goes on
    // from 2 to 3.
    thread->Start();
    thread->RunSlice();
    EXPECT_EQ(steps, 3);
    thread = nullptr;
    EXPECT_TRUE(destroyed) << "destroying the thread kills it";
}

// At one microsecond a reading, 8 ms would need thousands of them, so the yield alone would not
// end the slice. The body stops there because Kill was called, and the second increment is not
// reached.
TEST(Thread, KilledFromInsideItEndsAtItsNextYield) {
    SteppingClock clock(1); // the slice never runs out
    int after = 0;
    auto thread = New<Thread>();
    thread->Run.Attach([&](Thread& self) { return killSelfThenYield(self, after); });
    thread->Start();
    thread->RunSlice();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(thread->State(), Thread::NotRunning);
}

// The first slice ends at the yield; the second resumes the body, which throws. The exception
// passes through RunSlice, and the thread must already count as stopped when the caller catches
// it.
TEST(Thread, AFailureInTheBodyEndsItAndReachesTheSlicesCaller) {
    SteppingClock clock(10000);
    auto thread = New<Thread>();
    thread->Run.Attach([](Thread&) { return yieldThenFail(); });
    thread->Start();
    thread->RunSlice();
    EXPECT_THROW(thread->RunSlice(), OutOfBoundsException);
    EXPECT_EQ(thread->State(), Thread::NotRunning);
}

TEST(Thread, AnAwaitedRoutineRunsInsideItsCaller) {
    SteppingClock clock(10000);
    std::vector<int> seen;
    std::vector<Thread*> threads;
    auto thread = New<Thread>();
    thread->Run.Attach([&](Thread&) { return countThenMark(seen, threads); });
    thread->Start();
    int slices = 0;
    while (thread->State() == Thread::Running && slices < 100) thread->RunSlice(), ++slices;
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 99}));
    // Each of the three inner yields ends a slice with this clock, so finishing in fewer would
    // mean that the awaited routine's yields did not suspend the thread.
    EXPECT_GE(slices, 3);
}

TEST(Thread, ClosingAWindowEndsItsThreadBeforeItsControlsClose) {
    SteppingClock clock(10000);
    bool destroyed = false;
    int steps = 0;
    auto* window = new Window;
    // The test keeps its own reference beside the window's, so the state can still be read after
    // the window has closed.
    auto thread = New<Thread>();
    thread->Run.Attach([&](Thread&) { return holdSentinelForever(destroyed, steps); });
    window->AddControl("Thread1", thread);
    thread->Start();
    thread->RunSlice();
    window->Close();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(thread->State(), Thread::NotRunning);
    delete window;
}

TEST(Thread, TheApplicationAnswersTheCurrentThread) {
    Application app;
    // A value that is neither null nor a real thread tells "never written" from "written as null".
    // It is compared and not dereferenced.
    Thread* inside = reinterpret_cast<Thread*>(1);
    auto thread = New<Thread>();
    thread->Run.Attach([&](Thread&) { return recordCurrentThread(app, inside); });
    EXPECT_EQ(app.CurrentThread(), nullptr);
    thread->Start();
    thread->RunSlice();
    EXPECT_EQ(inside, thread.get());
}
