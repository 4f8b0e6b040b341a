#pragma once
// Timed routines: C++20 coroutines that a behaviour starts and the scene resumes between
// frames. A routine body co_awaits one of the waits below, or another Routine (which then
// runs to its end before the caller continues).
//
//   Routine Snake::ConsumeSnakeIfSprint() {
//     for (;;) { ...; co_await WaitSeconds(0.25f); }
//   }
//
// A Routine does nothing until it is handed to Behaviour::StartCoroutine, which runs it at
// once up to its first wait.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/coroutine_support.h"

namespace wl {

struct RoutineEntry;

enum class WaitKind : uint8_t { None, Seconds, NextFrame, EndOfFrame, FixedStep, Until };

class Routine {
 public:
  struct promise_type {
    RoutineEntry* entry = nullptr;
    Routine get_return_object() { return Routine{co::coroutine_handle<promise_type>::from_promise(*this)}; }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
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

  bool valid() const { return static_cast<bool>(handle_); }
  // Gives the frame to the scheduler, which destroys it when done.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a sub-routine of the caller.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle caller);
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// The scheduler's record of one started routine: a stack of frames (sub-routines on top)
// and what the top frame waits for.
struct RoutineEntry {
  std::vector<Routine::Handle> frames;
  WaitKind wait = WaitKind::None;
  double resumeAt = 0.0;        // Seconds: scaled time to resume at
  int64_t waitFrame = 0;        // frame in which the wait began
  std::function<bool()> until;  // Until: resume once this is true
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the first frame whose scaled time is at or past now + seconds.
inline detail::WaitAwaiter WaitSeconds(float seconds) { return {WaitKind::Seconds, seconds, {}}; }
// Resumes in the next frame, after Update.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
// Resumes after this frame has been drawn.
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
// Resumes after the next fixed step (its FixedUpdate calls and contacts).
inline detail::WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0.0, {}}; }
// Resumes in the first later frame in which `condition` holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {WaitKind::Until, 0.0, std::move(condition)};
}

}  // namespace wl
