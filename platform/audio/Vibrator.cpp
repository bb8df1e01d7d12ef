/*
 * Turns a buzz request into the unscaled game time at which it ends, so IsVibrating only compares
 * times and nothing has to be advanced; a newer request overwrites the older end.
 */
#include "platform/audio/Vibrator.h"

#include <numeric>
#include <utility>

#include "platform/engine/Host.h"

namespace zorrel::audio {
namespace {
double Now() {
  return engine::Host::Current().time().unscaledTime;
}
}  // namespace

Vibrator& Vibrator::Current() {
  return engine::Host::Current().Get<Vibrator>();
}

void Vibrator::Vibrate(std::int64_t milliseconds) {
  if (!hasVibrator_ || milliseconds <= 0)
    return;
  const double now = Now();
  requests_.push_back({{milliseconds}, -1, now});
  repeating_ = false;
  busyUntil_ = now + static_cast<double>(milliseconds) / 1000.0;
}

void Vibrator::Vibrate(std::vector<std::int64_t> pattern, int repeat) {
  if (!hasVibrator_ || pattern.empty())
    return;
  const double now = Now();
  const auto total = std::accumulate(pattern.begin(), pattern.end(), std::int64_t{0});
  // An index outside the pattern plays it once: with 4 entries, 0 to 3 repeat, -1 and 4 do not.
  repeating_ = repeat >= 0 && repeat < static_cast<int>(pattern.size());
  busyUntil_ = now + static_cast<double>(total) / 1000.0;
  // Moved last, as the pattern is read above.
  requests_.push_back({std::move(pattern), repeat, now});
}

void Vibrator::Cancel() {
  ++cancels_;
  repeating_ = false;
  busyUntil_ = 0;
}

bool Vibrator::IsVibrating(double now) const {
  return repeating_ || now < busyUntil_;
}

}  // namespace zorrel::audio
