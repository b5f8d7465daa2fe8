#pragma once
// Timed routines on C++20 coroutines. A routine is a member coroutine of a behaviour that returns
// Routine; it runs its first step inside start_routine() and then waits:
//
//   co_await WaitForSeconds{1.5f};          game time: stands still while the time scale is 0
//   co_await WaitForSecondsRealtime{2.0f};  real time
//   co_await NextFrame{};                   the next frame (so does WaitForSeconds{0})
//   co_await WaitUntil{[&] { return done; }};
//   co_await other_routine();               starts it on the same behaviour and waits for its end
//
// A wait of s seconds resumes in the first frame at which at least s seconds of its clock have
// passed since the wait began. Routines resume after every behaviour's every-frame hook.

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include "platform/core/coroutine.h"

namespace platform {

class RoutineScheduler;
class Behaviour;

/// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Child, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    double started_at = 0.0;
    std::int64_t started_frame = 0;
    std::uint64_t child = 0;
    std::function<bool()> until;

    static RoutineWait of(Kind kind, double seconds = 0.0) {
        RoutineWait w;
        w.kind = kind;
        w.seconds = seconds;
        return w;
    }
};

/// Identifies a started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine {
  public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        Behaviour* owner = nullptr;
        RoutineWait wait;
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

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Hands the coroutine frame over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

    /// `co_await child()` inside a routine: runs the child on the same behaviour, waits for its
    /// end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

namespace detail {
/// Records a wait in the suspended routine's promise, stamped with the clock it uses.
void begin_wait(Routine::Handle h, RoutineWait wait);
}  // namespace detail

/// Waits `seconds` of game time (scaled; stands still at time scale 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::begin_wait(h, RoutineWait::of(RoutineWait::Kind::GameSeconds, seconds));
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::begin_wait(h, RoutineWait::of(RoutineWait::Kind::RealSeconds, seconds));
    }
    void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::begin_wait(h, RoutineWait::of(RoutineWait::Kind::NextFrame));
    }
    void await_resume() const noexcept {}
};

/// Waits until `condition` is true, checked once per frame from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait w = RoutineWait::of(RoutineWait::Kind::Until);
        w.until = condition;
        detail::begin_wait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

}  // namespace platform
