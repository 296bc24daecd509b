#pragma once
// The framework's cooperative Thread. Its Run body is a coroutine (a Routine)
// that runs on the main thread in slices driven by the event loop: the body
// yields with `co_await app.YieldToNextThread()`, which hands the main thread
// its turn only once the slice (about 8 ms) is used up, so a yield per row of
// work stays cheap. Nothing is shared between OS threads, so nothing is locked.
//
// Kill ends the body at its next yield (at once when it waits at one),
// destroying its frame and so everything it holds. Destroying the Thread kills it.
#include "framework/Event.h"
#include "framework/Ref.h"
#include "framework/Timer.h"

#include <coroutine>
#include <exception>
#include <utility>

namespace framework {

class Thread;

// A coroutine that a Thread drives, or that a caller runs to its end at once
// (RunToEnd). A Routine can await another Routine; the inner one runs inside it.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation; // the awaiting routine, if any
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool Done() const { return !mHandle || mHandle.done(); }
    // Runs the routine until it ends, yields included (outside a Thread they never wait).
    void RunToEnd();

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume();

private:
    friend class Thread;
    explicit Routine(Handle handle) : mHandle(handle) {}
    Handle mHandle;
};

class Thread : public Object {
public:
    // States as the framework numbers them.
    static constexpr int Running = 0;
    static constexpr int NotRunning = 4;
    // How long a slice of the body runs before a yield hands the main thread its turn.
    static constexpr double SliceMicroseconds = 8000;

    Thread();
    ~Thread() override;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // The body, made afresh at each Start. Make it a member or free coroutine
    // (its arguments live in its frame), not a capturing lambda coroutine,
    // whose captures die with the handler's copy.
    Event<Routine(Thread&)> Run;

    // Starts the body unless it runs; its first slice follows from the event loop.
    void Start();
    // Ends the body at its next yield.
    void Kill();
    int State() const { return mBody.Done() && !mStarting ? NotRunning : Running; }

    int Priority = 5;
    int StackSize = 0; // the default stack; the body runs on the main thread's

    // The thread whose body is running now, or nullptr on the main thread.
    static Thread* Current();

    // What `co_await` on a yield does: nothing while the slice lasts (or on the
    // main thread), else it waits until the thread's next slice.
    struct Yield {
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiting) noexcept;
        void await_resume() const noexcept {}
    };

    // Test seam: runs one slice now, as the event loop would.
    void RunSlice();

private:
    void end();
    Routine mBody;
    std::coroutine_handle<> mResumePoint; // where the body waits
    Ref<Timer> mSliceTimer;
    double mSliceStart = 0;
    bool mKilled = false;
    bool mStarting = false;
};

} // namespace framework
