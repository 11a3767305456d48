#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace dj {

struct Clock;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame };

// Identifies a running routine, for stopping it.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The return type of a timed routine: a C++20 coroutine that suspends on
// waitSeconds, waitRealSeconds, nextFrame and endOfFrame. Give it to
// Component::startRoutine, which runs it up to its first wait at once.
class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        const Clock* clock = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Continue after this many seconds of game time (stands still at time scale 0).
inline detail::WaitAwaiter waitSeconds(double seconds) {
    return {WaitKind::GameSeconds, seconds};
}
// Continue after this many seconds of real time, whatever the time scale.
inline detail::WaitAwaiter waitRealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds};
}
// Continue in the next frame.
inline detail::WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame, 0.0};
}
// Continue at the end of this frame, after drawing.
inline detail::WaitAwaiter endOfFrame() {
    return {WaitKind::EndOfFrame, 0.0};
}

}  // namespace dj
