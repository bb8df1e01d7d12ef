#include "platform/engine/Clock.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

namespace zorrel::engine {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

double SystemClock::RealtimeSinceStartup() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

IClock::TimePoint SystemClock::UtcNow() const {
  return std::chrono::system_clock::now();
}

IClock::TimePoint SystemClock::LocalNow() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  return now + std::chrono::seconds(local.tm_gmtoff);
}

namespace {

// `from` moved by `seconds`, checked in a wider type first: a time point's ticks (nanoseconds)
// overflow within three centuries of 1970. A move that is not a finite number of seconds, or
// that would take the fake clock past what a time point holds, throws std::out_of_range and
// leaves the clock as it was.
IClock::TimePoint Moved(IClock::TimePoint from, double seconds) {
  using Ticks = IClock::TimePoint::duration;
  using Period = Ticks::period;
  const long double step = static_cast<long double>(seconds) * Period::den / Period::num;
  const long double to = static_cast<long double>(from.time_since_epoch().count()) + step;
  // A second inside the ends, so that rounding the step cannot carry it across them.
  constexpr long double kEnd =
      static_cast<long double>(std::numeric_limits<Ticks::rep>::max()) - Period::den;
  if (!(std::abs(step) <= kEnd && std::abs(to) <= kEnd))
    throw std::out_of_range(fmt::format(
        "the clock cannot move by {} s: its calendar would pass one of its ends", seconds));
  return from + std::chrono::duration_cast<Ticks>(std::chrono::duration<double>(seconds));
}

}  // namespace

FakeClock::FakeClock() : utc_(std::chrono::sys_days{std::chrono::year{2026} / 1 / 1}) {}

void FakeClock::Advance(double seconds) {
  utc_ = Moved(utc_, seconds);
  realtime_ += seconds;
}

void FakeClock::ShiftUtc(double seconds) {
  utc_ = Moved(utc_, seconds);
}

}  // namespace zorrel::engine
