// The waits a game coroutine uses on the frame loop: a delay in scaled, unscaled or real time,
// the next frame or a number of frames, a condition checked once a frame, and the end of the
// frame. Each takes an optional cancellation token (an object's Lifetime): once it is cancelled
// the coroutine is resumed with Canceled and the rest of it never runs.
//
// The rule for coroutines a component starts: every wait carries the component's Lifetime()
// (or its object's), and a task it awaits is awaited with .WithCancellation(Lifetime()). Then
// once the object is destroyed the coroutine unwinds at its current wait, and no line of it
// touches the dead component. Component code lets Canceled pass (it is not logged).
//
//   async::Task<> Courier::Deliver() {
//     co_await async::Delay(0.3f, Lifetime());  // never continues after this object is gone
//     co_await LoadBox().WithCancellation(Lifetime());
//     ...
//   }
#pragma once

#include <cstdint>
#include <utility>

#include "platform/async/Scheduler.h"

namespace zorrel::async {

enum class DelayType {
  DeltaTime,          // scaled game time: stops while the time scale is 0
  UnscaledDeltaTime,  // frame time regardless of the time scale (pause menus, UI feedback)
  Realtime,           // the clock's real time since start
};

namespace detail {

double Now(DelayType type);

class DelayAwaiter : public ScheduledWait<DelayAwaiter> {
 public:
  DelayAwaiter(double seconds, DelayType type, CancellationToken token)
      : ScheduledWait(std::move(token)), seconds_(seconds), type_(type) {}
  bool ReadyAtOnce() {
    start_ = Now(type_);
    return false;
  }
  // A little slack so that ten steps of 0.1 s make one second.
  bool Poll() const { return Now(type_) - start_ + 1e-6 >= seconds_; }

 private:
  double seconds_;
  double start_ = 0;
  DelayType type_;
};

class FramesAwaiter : public ScheduledWait<FramesAwaiter> {
 public:
  FramesAwaiter(int frames, CancellationToken token)
      : ScheduledWait(std::move(token)), frames_(frames) {}
  bool ReadyAtOnce() {
    target_ = engine::Host::Current().time().frameCount + frames_;
    return frames_ <= 0;
  }
  bool Poll() const { return engine::Host::Current().time().frameCount >= target_; }

 private:
  int frames_;
  std::int64_t target_ = 0;
};

template <class Predicate, bool Until>
class ConditionAwaiter : public ScheduledWait<ConditionAwaiter<Predicate, Until>> {
 public:
  ConditionAwaiter(Predicate predicate, CancellationToken token)
      : ScheduledWait<ConditionAwaiter>(std::move(token)), predicate_(std::move(predicate)) {}
  bool ReadyAtOnce() { return Poll(); }
  bool Poll() { return static_cast<bool>(predicate_()) == Until; }

 private:
  Predicate predicate_;
};

class EndOfFrameAwaiter : public ScheduledWait<EndOfFrameAwaiter, WaitPhase::EndOfFrame> {
 public:
  using ScheduledWait::ScheduledWait;
  bool Poll() const { return true; }
};

}  // namespace detail

// Resumes in the update phase of the first frame at which `seconds` have passed on the given
// time; a delay of 0 or less still waits for the next update.
inline detail::DelayAwaiter Delay(float seconds, CancellationToken token = {}) {
  return detail::DelayAwaiter(seconds, DelayType::DeltaTime, std::move(token));
}
inline detail::DelayAwaiter Delay(float seconds, DelayType type, CancellationToken token = {}) {
  return detail::DelayAwaiter(seconds, type, std::move(token));
}

// Resumes in the update phase of the next frame.
inline detail::FramesAwaiter NextFrame(CancellationToken token = {}) {
  return detail::FramesAwaiter(1, std::move(token));
}
// Resumes in the update phase `frames` frames from now (0: continues at once).
inline detail::FramesAwaiter DelayFrame(int frames, CancellationToken token = {}) {
  return detail::FramesAwaiter(frames, std::move(token));
}

// Continues at once when `predicate` already holds, else checks it once a frame in the update
// phase and resumes there when it holds.
template <class Predicate>
detail::ConditionAwaiter<Predicate, true> WaitUntil(Predicate predicate,
                                                    CancellationToken token = {}) {
  return {std::move(predicate), std::move(token)};
}
// Continues while `predicate` holds: the mirror of WaitUntil.
template <class Predicate>
detail::ConditionAwaiter<Predicate, false> WaitWhile(Predicate predicate,
                                                     CancellationToken token = {}) {
  return {std::move(predicate), std::move(token)};
}

// Resumes at the end of this frame (after its destroys); outside a frame, or during the end of
// the frame, at the end of the next one.
inline detail::EndOfFrameAwaiter WaitForEndOfFrame(CancellationToken token = {}) {
  return detail::EndOfFrameAwaiter(std::move(token));
}

}  // namespace zorrel::async
