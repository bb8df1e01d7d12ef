/*
 * Counts down in numbered runs. Start picks a cycle from the time left, ticks once itself and then
 * lets a repeating timer call Tick, which reports, then completes, changes the cycle through a new
 * Start, or takes one cycle off. Start and Stop both raise run_, so work that holds an older
 * number gives up; this lets a callback dispose or restart the timer from inside.
 */
#include "screens/time/AutoCooldownTimer.h"

#include <utility>

#include "core/app/ApplicationSignals.h"
#include "platform/di/SignalBus.h"
#include "platform/rx/Timers.h"

namespace zorrel::screens {

AutoCooldownTimer::AutoCooldownTimer(di::SignalBus& signalBus, int minMinutes, int minHours,
                                     int minDays)
    : minDays(minDays), minHours(minHours), minMinutes(minMinutes), signalBus(signalBus) {}

AutoCooldownTimer::~AutoCooldownTimer() {
  Stop();
}

Subscription AutoCooldownTimer::CountDown(std::int64_t cooldownTime,
                                          CycleCallback onEveryCycleParam,
                                          CompleteCallback onCompleteParam, int depth) {
  onEveryCycle = std::move(onEveryCycleParam);
  onComplete = std::move(onCompleteParam);
  ticket_ = std::make_shared<Ticket>(Ticket{this});
  // Taken before Start, whose first tick may already complete this count-down or begin another;
  // ticket_ would then no longer belong to this call.
  std::weak_ptr<Ticket> ticket = ticket_;
  Start(cooldownTime, depth);
  return Subscription([ticket = std::move(ticket)] {
    if (std::shared_ptr<Ticket> held = ticket.lock())
      held->timer->Dispose();
  });
}

std::int64_t AutoCooldownTimer::GetCycleByTime(std::int64_t time) const {
  const double seconds = static_cast<double>(time);
  // The limits are exclusive: with the defaults, 86401 seconds tick hourly but exactly 86400 tick
  // by the minute. With limits of at least 1 the cycle never exceeds the time left, so Tick's
  // subtraction cannot pass 0.
  if (seconds / 86400 > minDays)
    return 86400;
  if (seconds / 3600 > minHours)
    return 3600;
  if (seconds / 60 > minMinutes)
    return 60;
  return 1;
}

void AutoCooldownTimer::Dispose() {
  if (pool) {
    pool.Despawn();  // the pool's OnDespawned stops the count-down
  } else {
    Stop();
  }
}

void AutoCooldownTimer::OnSpawned(di::PoolHandle poolHandle) {
  pool = poolHandle;
  onFocus_ = signalBus.Subscribe<core::UpdateTimeAfterFocusSignal>(
      [this](const core::UpdateTimeAfterFocusSignal& signal) { OnUpdateTimeAfterFocus(signal); });
}

void AutoCooldownTimer::OnDespawned() {
  // Cleared first, so a later Dispose only stops the timer instead of despawning it twice.
  pool = {};
  onFocus_.Reset();
  Stop();
}

void AutoCooldownTimer::OnUpdateTimeAfterFocus(const core::UpdateTimeAfterFocusSignal& signal) {
  if (!counting_)
    return;
  currentCooldownTime -= static_cast<std::int64_t>(signal.MinimizeTime);
  if (currentCooldownTime > 0) {
    // A new Start is needed because the cycle may change: 7200 seconds less 5400 away leaves 1800,
    // which moves from minute to second ticks.
    Start(currentCooldownTime, 0);
    return;
  }
  Complete(run_);
}

void AutoCooldownTimer::Start(std::int64_t cooldownTime, int depth) {
  observableTimer.Reset();
  currentCooldownTime = cooldownTime;
  cycle_ = GetCycleByTime(cooldownTime);
  depth_ = depth;
  counting_ = true;
  const std::uint64_t run = ++run_;
  // The first tick runs here rather than inside the timer's subscribe, so that a count-down
  // that completes or restarts on it leaves no timer behind.
  Tick(run);
  if (run_ != run)
    return;
  const double period = static_cast<double>(cycle_);
  observableTimer = rx::Timer(period, period, rx::TimeKind::UnscaledDeltaTime)
                        .Subscribe([this, run](const std::int64_t&) {
                          if (run_ == run)
                            Tick(run);
                        });
}

void AutoCooldownTimer::Tick(std::uint64_t run) {
  if (!Call(onEveryCycle, run, currentCooldownTime))
    return;
  if (currentCooldownTime <= 0) {
    Complete(run);
    return;
  }
  if (cycle_ != 1) {
    const std::int64_t next = GetCycleByTime(currentCooldownTime);
    if (next != cycle_) {
      // The new cycle's first tick reports the same time left once more.
      Start(currentCooldownTime, depth_ + 1);
      return;
    }
  }
  // Taken off after the report, so the field holds what the next tick will show: a count of 3
  // reports 3, 2, 1 and 0, a second apart.
  currentCooldownTime -= cycle_;
}

void AutoCooldownTimer::Complete(std::uint64_t run) {
  // False means the callback disposed the timer or began a new count-down, which Dispose would
  // end.
  if (Call(onComplete, run))
    Dispose();
}

void AutoCooldownTimer::Stop() {
  ++run_;
  counting_ = false;
  onEveryCycle = nullptr;
  onComplete = nullptr;
  observableTimer.Reset();
  ticket_.reset();
}

template <class Callback, class... Args>
bool AutoCooldownTimer::Call(Callback& callback, std::uint64_t run, Args... args) {
  if (!callback)
    return run_ == run;
  // Held aside while it runs: disposing from inside would otherwise destroy it mid-call.
  Callback running = std::move(callback);
  callback = nullptr;
  running(args...);
  // The callback may despawn the timer but must not destroy it, as run_ is read here. After a
  // restart the old callback is not put back, or it would overwrite the new one.
  if (run_ != run)
    return false;
  callback = std::move(running);
  return true;
}

}  // namespace zorrel::screens
