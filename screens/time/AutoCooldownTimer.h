// A pooled count-down for screens (a reward's cooldown, a pass's remaining time): it ticks
// daily, hourly or every minute while much time is left and every second in the last hour,
// and takes off the time the game spent in the background. Timers come from the pooled
// factory that the screen flow binds; a timer gives itself back when it completes or is
// disposed.
//
//   countDown = factory.Create().CountDown(seconds, [this](std::int64_t left) { Show(left); });
//
// What CountDown hands back stops that one count-down when dropped or reset: once the timer
// completed, or went on to count for another owner, the old handle does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/di/Inject.h"
#include "platform/di/MemoryPool.h"
#include "platform/engine/Subscription.h"

namespace zorrel::di {
class SignalBus;
}
namespace zorrel::core {
class UpdateTimeAfterFocusSignal;
}

namespace zorrel::screens {

class AutoCooldownTimer final {
 public:
  using Inject = di::Inject<di::SignalBus>;
  using CycleCallback = std::function<void(std::int64_t)>;
  using CompleteCallback = std::function<void()>;

  explicit AutoCooldownTimer(di::SignalBus& signalBus, int minMinutes = 60, int minHours = 24,
                             int minDays = 30);
  AutoCooldownTimer(const AutoCooldownTimer&) = delete;
  AutoCooldownTimer& operator=(const AutoCooldownTimer&) = delete;
  ~AutoCooldownTimer();

  // Counts `cooldownTime` seconds down on unscaled time: reports the time left at once and at
  // every tick, reports 0 last, then completes and goes back to its pool. Starting again
  // while counting ends the earlier count-down (its handle goes dead).
  Subscription CountDown(std::int64_t cooldownTime, CycleCallback onEveryCycleParam,
                         CompleteCallback onCompleteParam = {}, int depth = 0);
  // Seconds between ticks while `time` seconds are left.
  std::int64_t GetCycleByTime(std::int64_t time) const;
  // Stops counting, forgets the callbacks and goes back to the pool it came from.
  void Dispose();

  void OnSpawned(di::PoolHandle poolHandle);
  void OnDespawned();
  // Coming back from the background: the time away is taken off, and the timer ticks afresh
  // or completes. A timer that is not counting ignores it.
  void OnUpdateTimeAfterFocus(const core::UpdateTimeAfterFocusSignal& signal);

  bool IsCounting() const { return counting_; }
  std::int64_t CurrentCooldownTime() const { return currentCooldownTime; }

  int minDays;
  int minHours;
  int minMinutes;

 private:
  // What an owner's handle points at; the timer drops it when that count-down ends.
  struct Ticket {
    AutoCooldownTimer* timer;
  };

  // Starts ticking with the cycle for `cooldownTime`, the first tick at once.
  void Start(std::int64_t cooldownTime, int depth);
  void Tick(std::uint64_t run);
  void Complete(std::uint64_t run);
  // Ends the count-down in place: no tick, no callback and no live handle remains.
  void Stop();
  // Runs `callback` so that it may dispose this timer, or count again, from inside; false when
  // it did, and this run is over.
  template <class Callback, class... Args>
  bool Call(Callback& callback, std::uint64_t run, Args... args);

  std::int64_t currentCooldownTime = 0;
  std::int64_t cycle_ = 1;
  int depth_ = 0;
  Subscription observableTimer;
  CycleCallback onEveryCycle;
  CompleteCallback onComplete;
  di::SignalBus& signalBus;
  di::PoolHandle pool;
  Subscription onFocus_;
  std::shared_ptr<Ticket> ticket_;
  // Moves on at every start and stop, so that a tick or a callback of an earlier run stops.
  std::uint64_t run_ = 0;
  bool counting_ = false;
};

}  // namespace zorrel::screens
