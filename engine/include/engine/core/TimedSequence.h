// Timed sequences: C++20 coroutines started from a component, resumed once per frame in the
// timed-sequence phase. Resume rules, in one place:
//  - The first step runs at once, inside StartSequence, up to the first co_await.
//  - co_await NextFrame() resumes in the next frame's timed-sequence phase.
//  - co_await WaitForSeconds(s) resumes in the first phase whose game time is at least s later;
//    game time stops while the time scale is 0, so such waits freeze.
//  - co_await WaitWhile(f) / WaitUntil(f) give up the frame at least once, then resume in the
//    first phase where f() is false / true.
//  - A sequence stops when stopped by its handle, by StopAllSequences of its component, when
//    its object (or a parent) is deactivated, or when its object is destroyed. A sequence that
//    is stopped while it runs (also by itself) finishes its current step and never resumes.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/CoroutineCompat.h"

namespace engine {

class SequenceScheduler;

struct WaitCondition {
  enum class Kind : std::uint8_t { Frame, Seconds, Predicate };
  Kind kind = Kind::Frame;
  double resumeAt = 0;
  bool (*ready)(void*) = nullptr;
  void* context = nullptr;
};

// The return type of a timed sequence: `TimedSequence ILogic() { ...; co_await NextFrame(); }`.
class TimedSequence {
 public:
  struct promise_type {
    WaitCondition wait;
    SequenceScheduler* scheduler = nullptr;
    std::exception_ptr error;

    TimedSequence get_return_object() { return TimedSequence(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  TimedSequence() = default;
  explicit TimedSequence(Handle h) : mHandle(h) {}
  TimedSequence(TimedSequence&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
  TimedSequence& operator=(TimedSequence&& o) noexcept {
    if (this != &o) {
      if (mHandle) mHandle.destroy();
      mHandle = std::exchange(o.mHandle, {});
    }
    return *this;
  }
  TimedSequence(const TimedSequence&) = delete;
  TimedSequence& operator=(const TimedSequence&) = delete;
  ~TimedSequence() {
    if (mHandle) mHandle.destroy();
  }

  // Hands the frame over to the scheduler.
  Handle Release() { return std::exchange(mHandle, {}); }

 private:
  Handle mHandle;
};

// A handle to a running sequence, returned by StartSequence; empty by default.
struct SequenceHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedSequence::Handle h) const noexcept { h.promise().wait = {WaitCondition::Kind::Frame}; }
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedSequence::Handle h) const noexcept;  // needs the scheduler's clock
  void await_resume() const noexcept {}
};

template <class F, bool WhileTrue>
struct WaitPredicate {
  F predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedSequence::Handle h) noexcept {
    auto& w = h.promise().wait;
    w.kind = WaitCondition::Kind::Predicate;
    w.context = this;
    w.ready = [](void* self) {
      auto* me = static_cast<WaitPredicate*>(self);
      return WhileTrue ? !static_cast<bool>(me->predicate()) : static_cast<bool>(me->predicate());
    };
  }
  void await_resume() const noexcept {}
};

template <class F>
WaitPredicate<F, true> WaitWhile(F f) {
  return {std::move(f)};
}
template <class F>
WaitPredicate<F, false> WaitUntil(F f) {
  return {std::move(f)};
}

}  // namespace engine
