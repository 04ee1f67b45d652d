#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine is waiting for. The awaiters only record a request;
// the scheduler turns it into an absolute frame or time when the step returns,
// so awaiters stay tiny and never touch the clock themselves.
enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Child };

class Routine;

namespace detail {
struct RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    double amount = 0.0;  // seconds requested, before the scheduler makes it absolute
    double until = 0.0;   // absolute scaled or unscaled time
    unsigned long long registeredFrame = 0;
    bool registeredAtEndOfFrame = false;
    std::function<bool()> condition;
    RoutineHandle child;
    std::exception_ptr error;

    // Frames come from a free list per size class, so starting a routine
    // allocates nothing once one of its size has finished before.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
};
}  // namespace detail

// A resumable routine: a member function returning Routine and using co_await.
// Nothing runs until a component starts it; the first step then runs inside
// the start call.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineHandle h) noexcept : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    detail::RoutineHandle Release() noexcept { return std::exchange(handle_, {}); }

    // `co_await child;` runs the nested routine to its end before going on.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(detail::RoutineHandle parent) noexcept {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = Release();
    }
    void await_resume() const noexcept {}

private:
    void Reset() noexcept {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    detail::RoutineHandle handle_;
};

inline Routine detail::RoutinePromise::get_return_object() noexcept {
    return Routine(RoutineHandle::from_promise(*this));
}

namespace detail {
struct WaitRequest {
    WaitKind kind;
    double amount;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) const noexcept {
        h.promise().wait = kind;
        h.promise().amount = amount;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume on the next frame's routine step.
struct NextFrame : detail::WaitRequest {
    NextFrame() : WaitRequest{WaitKind::NextFrame, 0.0} {}
};
// Resume once this much scaled game time has passed (stands still at time scale 0).
struct Seconds : detail::WaitRequest {
    explicit Seconds(double s) : WaitRequest{WaitKind::Seconds, s} {}
};
// Resume once this much unscaled time has passed (ignores the time scale).
struct RealSeconds : detail::WaitRequest {
    explicit RealSeconds(double s) : WaitRequest{WaitKind::RealSeconds, s} {}
};
// Resume after this frame has been rendered.
struct EndOfFrame : detail::WaitRequest {
    EndOfFrame() : WaitRequest{WaitKind::EndOfFrame, 0.0} {}
};
// Resume on the first later frame on which the condition holds.
struct Until {
    std::function<bool()> condition;
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineHandle h) noexcept {
        h.promise().wait = WaitKind::Until;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
