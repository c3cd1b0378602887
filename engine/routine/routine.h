#pragma once
// Resumable routines on C++20 coroutines, and what they can wait for.
//
// A routine is a member coroutine of a component returning Routine:
//   Routine FailStageDelay(float delay) { co_await waitSeconds(delay); FailStage.raise(); }
// It runs at once up to its first wait; the engine resumes it after the every-frame step of the first
// frame at or after the wait's end, never in the frame that suspended it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace dw {

/// Identifies one started routine; 0 is never used.
using RoutineId = std::uint64_t;

/// What a suspended routine waits for.
struct WaitRequest {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
  Kind kind = Kind::NextFrame;
  double seconds = 0;                 // for GameSeconds and RealSeconds
  std::function<bool()> condition;    // for Until: resumes on the first frame it is true
};

/// A long-running operation a routine can wait for (a scene load, a service's answer).
/// Shared by the routine waiting on it and the system completing it.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  /// True once the operation has finished.
  bool isDone() const { return done_; }
  /// Marks the operation finished; waiting routines resume on their next resume pass.
  void complete() { done_ = true; }

 private:
  bool done_ = false;
};

/// The return type of a routine coroutine. Move-only; owns the coroutine frame until a component adopts it.
class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  /// Hands the frame over to the scheduler.
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time (scaled). Zero resumes on the next frame.
inline detail::WaitAwaiter waitSeconds(double seconds) {
  return {{WaitRequest::Kind::GameSeconds, seconds, {}}};
}
/// Waits `seconds` of real time (not scaled by the time scale).
inline detail::WaitAwaiter waitRealSeconds(double seconds) {
  return {{WaitRequest::Kind::RealSeconds, seconds, {}}};
}
/// Waits one frame.
inline detail::WaitAwaiter nextFrame() { return {{WaitRequest::Kind::NextFrame, 0, {}}}; }
/// Waits until `condition` holds, checked once per frame from the next frame on.
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {{WaitRequest::Kind::Until, 0, std::move(condition)}};
}
/// Waits until the operation completes (from the next frame on). The routine keeps the operation alive.
inline detail::WaitAwaiter waitFor(std::shared_ptr<AsyncOperation> op) {
  return waitUntil([op = std::move(op)] { return op->isDone(); });
}

}  // namespace dw
