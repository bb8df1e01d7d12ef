// The screens' clock over UTC: now as seconds or milliseconds since 1970, and one count-down
// that a screen starts and reads back. Now comes from the run's injectable clock, and the
// count-down belongs to the run, so a test's fake clock moves both.
#pragma once

#include <chrono>
#include <cstdint>

namespace zorrel::screens {

class GlobalCountDown {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::milliseconds;

  // The epoch of every second and millisecond count here.
  static constexpr TimePoint Jan1St1970{};

  // Whole seconds (milliseconds) from the epoch to now, UTC, fractions cut off.
  static std::int64_t CurrentTimeSecond();
  static std::int64_t CurrentTimeMillis();

  static void StartCountDown(Duration time);
  // What is left of the count-down started last; zero once it ran out, never negative.
  static Duration TimeLeft();
};

}  // namespace zorrel::screens
