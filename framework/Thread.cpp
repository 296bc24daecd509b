/*
 * Runs a coroutine body in slices from a single-shot timer. Start arms the timer; each RunSlice
 * resumes the body where it last waited and, unless it finished or was killed, arms the timer
 * again. Inside the body, a yield finds its thread through gCurrent and suspends once the slice is
 * used up or the thread is killed, leaving its handle in mResumePoint.
 */
#include "framework/Thread.h"

#include "framework/System.h"

namespace framework {

namespace {
Thread* gCurrent = nullptr;

// The thread whose slice is running, for the slice's length.
class CurrentScope {
public:
    // Restoring the previous value, not nullptr, keeps gCurrent right when one thread's slice runs
    // inside another's.
    explicit CurrentScope(Thread* thread) : mPrevious(std::exchange(gCurrent, thread)) {}
    ~CurrentScope() { gCurrent = mPrevious; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    Thread* mPrevious;
};
} // namespace

// ---- Routine ----

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (mHandle) mHandle.destroy();
        mHandle = std::exchange(other.mHandle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (mHandle) mHandle.destroy();
}

void Routine::RunToEnd() {
    while (!Done()) mHandle.resume();
    if (mHandle && mHandle.promise().failure) std::rethrow_exception(mHandle.promise().failure);
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    // The inner routine's end resumes this handle; returning mHandle starts the inner one without
    // deepening the stack.
    mHandle.promise().continuation = awaiting;
    return mHandle;
}

void Routine::await_resume() {
    if (mHandle && mHandle.promise().failure) std::rethrow_exception(mHandle.promise().failure);
}

// ---- Thread ----

Thread::Thread() : mSliceTimer(New<Timer>()) {
    mSliceTimer->setPeriod(0);
    mSliceTimer->Action.Attach([this](Timer&) { RunSlice(); });
}

Thread::~Thread() {
    mSliceTimer->Action.Detach();
    Kill();
}

Thread* Thread::Current() { return gCurrent; }

void Thread::Start() {
    if (State() == Running) return;
    mKilled = false;
    mStarting = true;
    mSliceTimer->setMode(Timer::ModeSingle);
}

void Thread::Kill() {
    mKilled = true;
    // Waiting at a yield (or not started yet): it ends now. From inside its
    // own slice it ends at its next yield.
    if (gCurrent != this) end();
}

void Thread::end() {
    mSliceTimer->setMode(Timer::ModeOff);
    mStarting = false;
    mResumePoint = nullptr;
    mBody = Routine();
}

void Thread::RunSlice() {
    if (mKilled) return end();
    CurrentScope scope(this);
    if (mStarting) {
        mStarting = false;
        mBody = Run.Raise(*this);
        // The first resume uses the body's own handle; a later one may use that of a nested
        // routine waiting at a yield.
        mResumePoint = mBody.mHandle;
    }
    mSliceStart = System::Microseconds();
    if (mResumePoint && !mBody.Done()) {
        auto resumeAt = std::exchange(mResumePoint, nullptr);
        resumeAt.resume();
    }
    if (mKilled || mBody.Done()) {
        // The failure is held in the coroutine's promise, which end() destroys, so it is copied
        // out first.
        std::exception_ptr failure = mBody.mHandle ? mBody.mHandle.promise().failure : nullptr;
        end();
        if (failure) std::rethrow_exception(failure);
        return;
    }
    mSliceTimer->setMode(Timer::ModeSingle);
}

bool Thread::Yield::await_ready() const noexcept {
    Thread* thread = gCurrent;
    if (!thread) return true;
    // Suspending hands control back to RunSlice, which then ends the killed body.
    if (thread->mKilled) return false;
    return System::Microseconds() - thread->mSliceStart < SliceMicroseconds;
}

void Thread::Yield::await_suspend(std::coroutine_handle<> waiting) noexcept {
    if (gCurrent) gCurrent->mResumePoint = waiting;
}

} // namespace framework
