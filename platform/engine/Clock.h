// Real time for the game: time since start, UTC and local now. The Host reads it through one
// injectable clock, so tests and replays run on a fake one and never on the wall clock.
#pragma once

#include <chrono>

#include "platform/reflect/DateTime.h"

namespace zorrel::engine {

class IClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~IClock() = default;
  // Seconds of real time since the clock was created.
  virtual double RealtimeSinceStartup() const = 0;
  virtual TimePoint UtcNow() const = 0;
  // The local wall-clock time, as a time point shifted by the local offset from UTC.
  virtual TimePoint LocalNow() const = 0;

  // The device's offset from UTC now, in whole seconds.
  std::chrono::seconds LocalOffset() const {
    return std::chrono::floor<std::chrono::seconds>(LocalNow() - UtcNow());
  }
  // Now as a UTC date-time, and as the local reading with the device's offset (what saved
  // records hold for "the local time now").
  reflect::DateTime UtcDateTimeNow() const { return reflect::DateTime::FromUtc(UtcNow()); }
  reflect::DateTime LocalDateTimeNow() const {
    return reflect::DateTime::FromLocal(UtcNow(), LocalOffset());
  }
};

// The machine's clocks (steady clock for real time since start).
class SystemClock final : public IClock {
 public:
  SystemClock();
  double RealtimeSinceStartup() const override;
  TimePoint UtcNow() const override;
  TimePoint LocalNow() const override;

 private:
  std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told to. Real time since start and UTC advance together.
class FakeClock final : public IClock {
 public:
  // Starts at 2026-01-01T00:00:00Z with a local offset of 0.
  FakeClock();
  double RealtimeSinceStartup() const override { return realtime_; }
  TimePoint UtcNow() const override { return utc_; }
  TimePoint LocalNow() const override { return utc_ + localOffset_; }

  void Advance(double seconds);
  void SetUtc(TimePoint utc) { utc_ = utc; }
  // Moves UTC only (a clock set by the user), not the real time since start.
  void ShiftUtc(double seconds);
  void SetLocalOffset(std::chrono::seconds offset) { localOffset_ = offset; }

 private:
  double realtime_ = 0;
  TimePoint utc_;
  std::chrono::seconds localOffset_{0};
};

}  // namespace zorrel::engine
