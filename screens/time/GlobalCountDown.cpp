/*
 * Reads the host's clock for the current time and for one count-down, kept in the host as a start
 * time and a length, so nothing ticks and TimeLeft works out the rest on each call.
 */
#include "screens/time/GlobalCountDown.h"

#include "platform/engine/Host.h"

namespace zorrel::screens {
namespace {

struct CountDownState {
  GlobalCountDown::TimePoint timeStarted{};
  GlobalCountDown::Duration totalTime{0};
};

GlobalCountDown::TimePoint Now() {
  return engine::Host::Current().clock().UtcNow();
}

}  // namespace

std::int64_t GlobalCountDown::CurrentTimeSecond() {
  return std::chrono::floor<std::chrono::seconds>(Now() - Jan1St1970).count();
}

std::int64_t GlobalCountDown::CurrentTimeMillis() {
  return std::chrono::floor<std::chrono::milliseconds>(Now() - Jan1St1970).count();
}

void GlobalCountDown::StartCountDown(Duration time) {
  auto& state = engine::Host::Current().Get<CountDownState>();
  state.timeStarted = Now();
  state.totalTime = time;
}

GlobalCountDown::Duration GlobalCountDown::TimeLeft() {
  const auto& state = engine::Host::Current().Get<CountDownState>();
  // Elapsed time is floored, so the rest rounds up: 1.5 ms into 5000 ms leaves 4999.
  const Duration left = state.totalTime - std::chrono::floor<Duration>(Now() - state.timeStarted);
  return left > Duration::zero() ? left : Duration::zero();
}

}  // namespace zorrel::screens
