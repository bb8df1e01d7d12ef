#include "platform/engine/Clock.h"

#include <ctime>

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

FakeClock::FakeClock() : utc_(std::chrono::sys_days{std::chrono::year{2026} / 1 / 1}) {}

void FakeClock::Advance(double seconds) {
  realtime_ += seconds;
  utc_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(seconds));
}

void FakeClock::ShiftUtc(double seconds) {
  utc_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(seconds));
}

}  // namespace zorrel::engine
