#pragma once
// A declared event. At most one handler is attached at a time; handlers are
// attached and detached at run time. Raising an event with no handler does
// nothing and yields the result type's default, so a Boolean event counts as
// False ("not handled") and the raiser goes on with its default.
#include <functional>
#include <utility>

namespace framework {

template <class Signature>
class Event;

template <class Result, class... Args>
class Event<Result(Args...)> {
public:
    using Handler = std::function<Result(Args...)>;

    void Attach(Handler handler) { mHandler = std::move(handler); }
    void Detach() { mHandler = nullptr; }
    bool IsAttached() const { return static_cast<bool>(mHandler); }

    Result Raise(Args... args) const {
        if (!mHandler) {
            if constexpr (std::is_void_v<Result>) return;
            else return Result{};
        }
        // A copy, so a handler that detaches or replaces itself stays alive while it runs.
        Handler handler = mHandler;
        return handler(std::forward<Args>(args)...);
    }
    Result operator()(Args... args) const { return Raise(std::forward<Args>(args)...); }

private:
    Handler mHandler;
};

} // namespace framework
