#pragma once
// A routine is a coroutine that waits between its steps: on real time (the
// countdown, the coin count), on game time, or for the next frame. Write it as
//   engine::Routine countdown() { co_await engine::WaitReal{1.0}; ... }
// and start it with Component::startRoutine. A waiting routine resumes in the
// first frame after its wait has passed.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, RealSeconds, GameSeconds };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Runs up to the next wait (or the end). Returns false once finished.
  bool resume() {
    if (!handle_ || handle_.done()) return false;
    handle_.promise().wait = {};
    handle_.resume();
    return !handle_.done();
  }
  bool done() const { return !handle_ || handle_.done(); }
  WaitRequest pendingWait() const { return handle_ ? handle_.promise().wait : WaitRequest{}; }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = request; }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitReal {
  double seconds;
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::RealSeconds, seconds}}; }
};
struct WaitGame {
  double seconds;
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::GameSeconds, seconds}}; }
};
struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::NextFrame, 0.0}}; }
};

}  // namespace engine
