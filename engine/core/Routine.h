#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Scheduler;

// Something a routine can wait for that finishes outside the frame loop (an HTTP request).
class Completion {
 public:
  virtual ~Completion() = default;
  virtual bool IsDone() const = 0;
};

// A completion finished by hand; useful for tests and simple hand-offs.
class ManualCompletion : public Completion {
 public:
  bool IsDone() const override { return done_; }
  void Finish() { done_ = true; }

 private:
  bool done_ = false;
};

struct WaitCondition {
  enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, External };
  Kind kind = Kind::None;
  double until = 0.0;
  std::uint64_t frame = 0;
  const Completion* completion = nullptr;
};

// A timed routine: a C++20 coroutine owned by a component and resumed by the scheduler once
// per frame. Take parameters by value; the frame outlives the caller's arguments.
class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    WaitCondition wait;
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
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitCondition::Kind kind = WaitCondition::Kind::None;
  double seconds = 0.0;
  const Completion* completion = nullptr;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits in scaled game time (stands still while the time scale is 0).
inline detail::WaitAwaiter WaitSeconds(double seconds) {
  return {WaitCondition::Kind::ScaledSeconds, seconds, nullptr};
}
// Waits in real time.
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
  return {WaitCondition::Kind::RealSeconds, seconds, nullptr};
}
// Resumes at the next frame's routine pass.
inline detail::WaitAwaiter WaitFrame() { return {WaitCondition::Kind::NextFrame, 0.0, nullptr}; }
// Resumes at the first routine pass after the completion is done.
inline detail::WaitAwaiter WaitFor(const Completion& completion) {
  return {WaitCondition::Kind::External, 0.0, &completion};
}

}  // namespace engine
