/*
 * Each subscribe builds its own state block and, unless its only tick comes at once, hooks it to a
 * frame phase of the current host, so two subscribers to one timer count separately. The returned
 * subscription holds the state and the state holds the hook, whose callback refers back only
 * weakly; dropping the subscription therefore ends the ticking.
 */
#include "platform/rx/Timers.h"

#include <memory>
#include <optional>
#include <utility>

namespace zorrel::rx {
namespace {

using Observer = Observable<std::int64_t>::Observer;

// Slack so that ten frames of 0.1 s make one second.
constexpr double kEpsilon = 1e-6;

struct TimerState {
  Observer down;
  TimeKind kind;
  double next = 0;
  std::optional<double> period;
  std::int64_t count = 0;
  Subscription hook;
};

// Catches up on missed periods: with next at 1.0, a period of 0.5 and now at 2.0, it ticks for
// 1.0, 1.5 and 2.0 and leaves next at 2.5. The hook is tested before each tick, because the
// observer may drop the subscription during the run.
void TickTimer(TimerState& state) {
  const double now = async::detail::Now(state.kind);
  while (state.hook && now + kEpsilon >= state.next) {
    if (!state.period)
      state.hook.Reset();  // one tick only, even if the observer throws
    state.down(state.count++);
    if (!state.period)
      return;
    // Adding a period of 0 or less would never bring next past now, and the loop would not end.
    if (*state.period <= 0) {
      state.next = now + kEpsilon * 2;  // every frame, once
      return;
    }
    state.next += *state.period;
  }
}

Observable<std::int64_t> MakeTimer(double due, std::optional<double> period, TimeKind kind) {
  return Observable<std::int64_t>([=](Observer down) -> Subscription {
    auto state = std::make_shared<TimerState>();
    state->down = std::move(down);
    state->kind = kind;
    state->period = period;
    state->next = async::detail::Now(kind) + due;
    // This first tick is given before the hook exists; the second falls one period after the first
    // due time.
    if (due <= 0) {
      state->down(state->count++);
      if (!period)
        return {};
      state->next += *period;
    }
    state->hook = engine::Host::Current().AddHook(engine::FramePhase::Update,
                                                  [weak = std::weak_ptr<TimerState>(state)] {
                                                    // A strong pointer here would form a ring with the
                                                    // state's own hook. The lock keeps the state alive
                                                    // while its observer runs.
                                                    if (auto locked = weak.lock())
                                                      TickTimer(*locked);
                                                  });
    return Subscription([state] { state->hook.Reset(); });
  });
}

struct FrameState {
  Observer down;
  int frames = 0;
  int counted = 0;
  bool repeat = false;
  std::int64_t count = 0;
  Subscription hook;
};

Observable<std::int64_t> MakeFrameTimer(int frames, bool repeat, FrameCountType type) {
  return Observable<std::int64_t>([=](Observer down) -> Subscription {
    auto state = std::make_shared<FrameState>();
    state->down = std::move(down);
    state->frames = frames < 1 ? 1 : frames;
    state->repeat = repeat;
    if (frames <= 0 && !repeat) {
      state->down(state->count++);
      return {};
    }
    const auto phase = type == FrameCountType::Update ? engine::FramePhase::Update
                                                      : engine::FramePhase::EndOfFrame;
    state->hook = engine::Host::Current().AddHook(phase, [weak = std::weak_ptr<FrameState>(state)] {
      auto locked = weak.lock();
      // With frames at 3, two runs only count, and the third delivers and starts again from 0.
      if (!locked || ++locked->counted < locked->frames)
        return;
      locked->counted = 0;
      if (!locked->repeat)
        locked->hook.Reset();
      locked->down(locked->count++);
    });
    return Subscription([state] { state->hook.Reset(); });
  });
}

}  // namespace

Observable<std::int64_t> Timer(double dueSeconds, TimeKind kind) {
  return MakeTimer(dueSeconds, std::nullopt, kind);
}
Observable<std::int64_t> Timer(double dueSeconds, double periodSeconds, TimeKind kind) {
  return MakeTimer(dueSeconds, periodSeconds, kind);
}
Observable<std::int64_t> Interval(double periodSeconds, TimeKind kind) {
  return MakeTimer(periodSeconds, periodSeconds, kind);
}
Observable<std::int64_t> TimerFrame(int frames, FrameCountType type) {
  return MakeFrameTimer(frames, false, type);
}
Observable<std::int64_t> IntervalFrame(int frames, FrameCountType type) {
  return MakeFrameTimer(frames, true, type);
}

}  // namespace zorrel::rx
