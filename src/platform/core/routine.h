#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/time.h"

namespace mc {

// What a suspended routine waits for; the world resumes it when the wait is over.
struct RoutineWait {
  enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until, Child };
  Kind kind = Kind::None;
  double seconds = 0;           // relative, as the decimal the awaitable was given
  std::function<bool()> until;  // for Kind::Until
  std::coroutine_handle<> child;
};

// A routine is a coroutine owned by a component: `Routine Foo::Blink() { co_await WaitSeconds{1};
// }`. Start it with Component::startRoutine; it runs at once up to its first wait.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // no exceptions cross the frame loop
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine inside another runs it as a child; the parent goes on when it ends.
  auto operator co_await() && noexcept;

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline auto Routine::operator co_await() && noexcept {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Child;
  w.child = release();
  return detail::WaitAwaiter{std::move(w)};
}

// Waits in scaled time; stands still while the time scale is 0.
struct WaitSeconds {
  float seconds;
  auto operator co_await() const noexcept {
    return detail::WaitAwaiter{{RoutineWait::Kind::ScaledSeconds, Time::seconds(seconds), {}, {}}};
  }
};

// Waits in real (unscaled) time.
struct WaitRealSeconds {
  float seconds;
  auto operator co_await() const noexcept {
    return detail::WaitAwaiter{{RoutineWait::Kind::RealSeconds, Time::seconds(seconds), {}, {}}};
  }
};

// Resumes in the next frame, after the updates.
struct NextFrame {
  auto operator co_await() const noexcept {
    return detail::WaitAwaiter{{RoutineWait::Kind::NextFrame, 0, {}, {}}};
  }
};

// Resumes at the end of this frame, after rendering.
struct EndOfFrame {
  auto operator co_await() const noexcept {
    return detail::WaitAwaiter{{RoutineWait::Kind::EndOfFrame, 0, {}, {}}};
  }
};

// Resumes in the first later frame in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  auto operator co_await() const {
    return detail::WaitAwaiter{{RoutineWait::Kind::Until, 0, condition, {}}};
  }
};

}  // namespace mc
